/*
 * Describes a capsule by local centre, radius, total height and axis, and turns it into a Bullet
 * shape and a nearest-point query. Both get their radius and cylinder length from Scaled, so they
 * follow the same scaling rule. The setters and Validate hold `direction` to 0..2, which Axis and
 * Scaled rely on when they index a vector with it, and keep radius and height finite and
 * non-negative.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
glm::vec3 Axis(int direction) {
  glm::vec3 axis(0.0f);
  axis[direction] = 1.0f;
  return axis;
}

// Radius and cylinder length of a capsule under a scale, `height` counting the caps.
void Scaled(float radius, float height, int direction, glm::vec3 scale, float& r, float& cylinder) {
  const float axial = scale[direction];
  // The cross-section stays round, so the larger of the two remaining scales wins; for direction 1
  // these are Z (index 2) and X (index 0).
  const float radial = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
  r = radius * radial;
  // The caps take 2r of the height. Radius 0.5 and height 2 along Y at scale (1, 2, 3) give r 1.5
  // and a cylinder of 4 - 3 = 1. At scale (3, 1, 3) the height of 2 is less than 3, so the
  // cylinder is 0 and the capsule becomes a sphere.
  cylinder = std::max(height * axial, 2.0f * r) - 2.0f * r;
}
}  // namespace

void CapsuleCollider::SetCenter(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'center' is not a finite point; keeping the previous one", Name()));
    return;
  }
  center = value;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
  if (!IsFinite(value) || value < 0.0f) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'radius' is negative or not finite; keeping {}", Name(), radius));
    return;
  }
  radius = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  if (!IsFinite(value) || value < 0.0f) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'height' is negative or not finite; keeping {}", Name(), height));
    return;
  }
  height = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
  if (value < 0 || value > 2) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'direction' must be 0, 1 or 2 (X, Y, Z); keeping {}", Name(),
                                  direction));
    return;
  }
  direction = value;
  ShapeChanged();
}

void CapsuleCollider::Validate() {
  if (!IsFinite(radius) || radius < 0.0f) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'radius' is negative or not finite; using 0.5", Name()));
    radius = 0.5f;
  }
  if (!IsFinite(height) || height < 0.0f) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'height' is negative or not finite; using 2", Name()));
    height = 2.0f;
  }
  if (direction < 0 || direction > 2) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'direction' must be 0, 1 or 2 (X, Y, Z); using 1", Name()));
    direction = 1;
  }
  if (!IsFinite(center)) {
    Debug::LogWarning(fmt::format("{}: CapsuleCollider 'center' is not a finite point; using (0, 0, 0)", Name()));
    center = glm::vec3(0.0f);
  }
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 scale) {
  float r = 0.0f, cylinder = 0.0f;
  Scaled(radius, height, direction, scale, r, cylinder);
  // Bullet's capsules take the distance between the cap centres, not the total height, so
  // `cylinder` is passed as it is. Direction 1 falls to the default, the Y capsule.
  switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

void CapsuleCollider::WorldDimensions(float& worldRadius, float& halfSegment) const {
  float cylinder = 0.0f;
  // A mirrored scale would otherwise make the radius negative.
  Scaled(radius, height, direction, glm::abs(transform().LossyScale()), worldRadius, cylinder);
  halfSegment = cylinder * 0.5f;
}

glm::vec3 CapsuleCollider::ClosestPoint(glm::vec3 position) const {
  float r = 0.0f, half = 0.0f;
  WorldDimensions(r, half);
  const glm::vec3 c = ShapeCenter();
  const glm::vec3 axis = transform().Rotation() * Axis(direction);
  // Clamping to the segment between the cap centres means a point beyond either end is measured
  // from that cap's centre.
  const float t = std::clamp(glm::dot(position - c, axis), -half, half);
  const glm::vec3 onSegment = c + axis * t;
  const glm::vec3 d = position - onSegment;
  const float length = glm::length(d);
  // This also catches a point on the segment itself, where the length is 0 and the division below
  // would fail.
  if (length <= r) return position;
  // With r 0.5, half 1, the centre at the origin and axis Y, the point (3, 5, 0) has onSegment (0,
  // 1, 0) and d (3, 4, 0) of length 5, so the result is (0.3, 1.4, 0).
  return onSegment + d * (r / length);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

BRASK_REGISTER_COMPONENT(CapsuleCollider);

}  // namespace Engine
