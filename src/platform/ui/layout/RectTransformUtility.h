#pragma once
// Conversions between screen points and rectangles, for screen-space canvases (no camera): a
// screen point is a line along the view direction through (x, y), met with the rectangle's plane.
#include <glm/glm.hpp>

namespace Engine {

class RectTransform;

class RectTransformUtility {
 public:
  // The point of the rectangle's plane under the screen point, in the rectangle's local space;
  // false when the plane is seen edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 glm::vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 glm::vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
  // Where a world point of a screen-space canvas lies on the screen.
  static glm::vec2 WorldToScreenPoint(glm::vec3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
  // The centre of the rectangle on the screen.
  static glm::vec2 ScreenCenter(const RectTransform& rect);
};

}  // namespace Engine
