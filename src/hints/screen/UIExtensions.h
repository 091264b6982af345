#pragma once
// Scrolling a scroll view so that a rectangle inside its content sits in the middle of the
// viewport. Positions are clamped to 0..1; a duration of 0 or less jumps there at once. Along an
// axis where the content is not larger than the viewport the view does not scroll.
#include <array>

#include <glm/glm.hpp>

#include "platform/async/Task.h"

namespace Engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace Engine

class UIExtensions {
 public:
  struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
  };

  static Engine::Task<> ScrollToCenter(Engine::ScrollRect& scroll, Engine::RectTransform* target, float duration);
  // The target's corners carried into the transform's local space; an empty box at the origin
  // for no target.
  static Bounds TransformBoundsTo(Engine::RectTransform* rect, Engine::Transform& transform);
  // Distance over the part of the content that can scroll along the axis (0 horizontal, 1 vertical);
  // 0 when nothing can scroll.
  static float NormalizeScrollDistance(Engine::ScrollRect& scroll, int axis, float distance);

 private:
  static std::array<glm::vec3, 4> corners;
};
