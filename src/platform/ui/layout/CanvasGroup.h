#pragma once
// Opacity and input flags for an object and everything below it. The effective values combine
// the enabled groups on the object and its parents, up to and including the first group that
// ignores its parents: alphas multiply; interactable and blocksRaycasts hold only when every one
// of those groups says so. A group that does not block raycasts makes the graphics below it
// transparent to pointers (presses reach whatever lies beneath); a group that is not interactable
// makes the selectables below it ignore presses, which still stop at them.
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class CanvasGroup final : public Component {
 public:
  // Clamped to [0, 1]; a value that is not a number is reported and the old one kept.
  float Alpha() const { return alpha; }
  void SetAlpha(float value);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

  static float EffectiveAlpha(const GameObject& object);
  static bool GroupsAllowInteraction(const GameObject& object);
  // As graphics see it when hit: a canvas that overrides sorting also ends the walk up.
  static bool GroupsAllowRaycasts(const GameObject& object);
  // The group that makes an object non-interactable, transparent to pointers or fully faded;
  // null when there is none (for messages).
  static CanvasGroup* FindNonInteractable(const GameObject& object);
  static CanvasGroup* FindNonBlocking(const GameObject& object);
  static CanvasGroup* FindInvisible(const GameObject& object);

 protected:
  void Awake() override;

  friend void Reflect(TypeBuilder<CanvasGroup>& t);

 private:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace Engine
