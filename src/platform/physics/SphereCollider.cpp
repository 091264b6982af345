/*
 * Gives the physics code a sphere shape and answers closest-point queries for it. The setters
 * refuse a bad value and keep the old one, while Validate replaces a bad field with its default.
 * Both scale calculations take the largest axis.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using namespace PhysicsInternal;

void SphereCollider::SetCenter(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning(fmt::format("{}: SphereCollider 'center' is not a finite point; keeping the previous one", Name()));
    return;
  }
  center = value;
  ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
  // NaN < 0 is false, so the sign test alone would let NaN through. Zero is accepted.
  if (!IsFinite(value) || value < 0.0f) {
    Debug::LogWarning(fmt::format("{}: SphereCollider 'radius' is negative or not finite; keeping {}", Name(), radius));
    return;
  }
  radius = value;
  ShapeChanged();
}

void SphereCollider::Validate() {
  if (!IsFinite(radius) || radius < 0.0f) {
    Debug::LogWarning(fmt::format("{}: SphereCollider 'radius' is negative or not finite; using 0.5", Name()));
    radius = 0.5f;
  }
  if (!IsFinite(center)) {
    Debug::LogWarning(fmt::format("{}: SphereCollider 'center' is not a finite point; using (0, 0, 0)", Name()));
    center = glm::vec3(0.0f);
  }
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) {
  return std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
}

float SphereCollider::WorldRadius() const {
  const glm::vec3 s = glm::abs(transform().LossyScale());
  return radius * std::max({s.x, s.y, s.z});
}

// A point inside or on the sphere is its own answer, which also keeps the division below from
// meeting a zero length. With centre (0, 0, 0) and radius 2, (0, 0, 5) gives 2 / 5 = 0.4 and so
// (0, 0, 2).
glm::vec3 SphereCollider::ClosestPoint(glm::vec3 position) const {
  const glm::vec3 c = ShapeCenter();
  const glm::vec3 d = position - c;
  const float r = WorldRadius();
  const float length = glm::length(d);
  if (length <= r) return position;
  return c + d * (r / length);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

BRASK_REGISTER_COMPONENT(SphereCollider);

}  // namespace Engine
