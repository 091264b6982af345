/*
 * Meets a line along +z through the screen point with the rectangle's plane, then takes the hit
 * into local space for the containment test. The local and containment queries build on the world
 * query and fail when it does.
 */
#include "platform/ui/layout/RectTransformUtility.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/ui/layout/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec3& worldPoint) {
  rect.Rect();  // lays the chain out before its transforms are read
  const Transform& t = rect.transform();
  const glm::vec3 normal = t.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 origin(screenPoint, 0.0f);
  const glm::vec3 direction(0.0f, 0.0f, 1.0f);
  const float facing = glm::dot(direction, normal);
  // facing is the cosine between the line and the normal; near zero the division would blow up.
  // worldPoint is left unwritten.
  if (std::abs(facing) < 1e-6f) return false;
  // For an unrotated rectangle at z = 5, the normal is (0, 0, -1), so this is -5 / -1 = 5.
  const float distance = glm::dot(t.Position() - origin, normal) / facing;
  worldPoint = origin + direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              glm::vec2& localPoint) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
  const glm::vec3 local = rect.transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
  glm::vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.Rect().Contains(local);
}

glm::vec2 RectTransformUtility::ScreenCenter(const RectTransform& rect) {
  const auto corners = rect.GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre whatever the pivot or
  // rotation.
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  return WorldToScreenPoint(centre);
}

}  // namespace Engine
