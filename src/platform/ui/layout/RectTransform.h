#pragma once
// The rectangle of a user-interface object, kept beside its Transform. The rectangle is laid out in
// the parent's rectangle: each anchor is a fraction of the parent's rectangle, sizeDelta is the
// size beyond the anchors' span, pivot is the fraction of the own rectangle that sits at the
// anchored position, and anchoredPosition is where the pivot sits relative to the anchors'
// reference point. A root canvas drives its own rectangle to the screen (see Canvas).
//
// The Transform's local position follows the layout: setting a field moves this object and lays
// its children out again. Moving the Transform directly (a knob placed at a world point, a new
// parent) is adopted on the next read: anchoredPosition becomes what the new position means.
#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/layout/Rect.h"

namespace Engine {

class Canvas;
template <class T>
class TypeBuilder;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(glm::vec2 value);
  glm::vec2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(glm::vec2 value);
  glm::vec2 Pivot() const { return pivot; }
  void SetPivot(glm::vec2 value);
  glm::vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(glm::vec2 value);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 value);
  // Edges relative to the anchors: offsetMin is the lower left corner's, offsetMax the upper right's.
  glm::vec2 OffsetMin() const;
  void SetOffsetMin(glm::vec2 value);
  glm::vec2 OffsetMax() const;
  void SetOffsetMax(glm::vec2 value);
  // Makes the rectangle `size` long on one axis, keeping the anchors (sizeDelta changes).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in this object's local space: the pivot is at the origin.
  Engine::Rect Rect() const;
  // Corners in local and world space: bottom left, top left, top right, bottom right. In a
  // screen-space canvas, world space is screen pixels.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // The parent's rectangle transform, or null at the top of a user-interface tree.
  RectTransform* ParentRect() const;

  // Writes the layout of this object and everything below it into their Transforms (after a
  // change the layout could not see, such as a root canvas's screen).
  void ForceUpdateRectTransforms();

 protected:
  void Awake() override;

  friend void Reflect(TypeBuilder<RectTransform>& t);

 private:
  friend class Canvas;

  // Adopts a direct move of the Transform; lays the object out when it never was.
  void Sync() const;
  void SyncSelf() const;
  void SyncTree() const;
  void WriteLocal() const;
  void ApplyTree() const;
  glm::vec2 AnchorReference() const;
  bool Usable(glm::vec2 value, const char* field) const;
  // Sets everything a root canvas controls in one step.
  void Drive(glm::vec2 size, glm::vec3 worldPosition, float scale);

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  mutable glm::vec2 anchoredPosition{0.0f, 0.0f};

  mutable bool laidOut = false;
  mutable glm::vec2 writtenLocal{0.0f, 0.0f};  // the local position this layout last wrote
};

}  // namespace Engine
