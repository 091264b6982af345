#pragma once
// The root of a user-interface tree. A root canvas in screen space (overlay, or camera, which
// behaves as overlay until the rendering model gives canvases cameras) fills the screen: its
// rectangle is the Display's size divided by the scale factor, centred on the screen, and its
// object is scaled by the scale factor, so world space below it is screen pixels. A world-space
// canvas keeps the rectangle its RectTransform gives it and is not hit by pointers.
//
// Nested canvases take the root's scale factor; one that overrides sorting draws (and is hit) by
// its own sorting order instead of its place in the parent canvas.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {

class RectTransform;
template <class T>
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  Engine::RenderMode RenderMode() const { return renderMode; }
  void SetRenderMode(Engine::RenderMode value);
  // The root's; a scale factor that is not positive and finite is reported and the old one kept.
  float ScaleFactor() const;
  void SetScaleFactor(float value);
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }
  bool OverrideSorting() const { return overrideSorting; }
  void SetOverrideSorting(bool value) { overrideSorting = value; }

  bool IsRootCanvas() const;
  Canvas& RootCanvas();
  bool IsScreenSpace() const;
  RectTransform* rectTransform() const;

  // The canvas that a user-interface object belongs to: the nearest enabled one on the object or
  // above it.
  static Canvas* Of(const GameObject& object);

 protected:
  void Awake() override;
  void OnEnable() override;

  friend void Reflect(TypeBuilder<Canvas>& t);

 private:
  friend class RectTransform;
  // Drives a root screen-space canvas's rectangle when the screen, the scale or the rectangle
  // itself no longer match what it was driven to.
  void DriveIfStale();

  Engine::RenderMode renderMode = Engine::RenderMode::ScreenSpaceOverlay;
  float scaleFactor = 1.0f;
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool driving = false;
  Subscription displayResized;
};

}  // namespace Engine
