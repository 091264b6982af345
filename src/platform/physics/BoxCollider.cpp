/*
 * Keeps a box's local centre and size usable and turns them into a Bullet shape and a
 * nearest-point query. The setters refuse a bad value and call ShapeChanged only after storing a
 * good one. Validate instead repairs the fields in place, since Reflect exposes the members
 * themselves rather than the setters.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
bool UsableSize(glm::vec3 v) { return IsFinite(v) && v.x >= 0.0f && v.y >= 0.0f && v.z >= 0.0f; }
}  // namespace

void BoxCollider::SetCenter(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning(fmt::format("{}: BoxCollider 'center' is not a finite point; keeping the previous one", Name()));
    return;
  }
  center = value;
  ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 value) {
  if (!UsableSize(value)) {
    Debug::LogWarning(fmt::format("{}: BoxCollider 'size' is negative or not finite; keeping the previous one", Name()));
    return;
  }
  size = value;
  ShapeChanged();
}

void BoxCollider::Validate() {
  if (!UsableSize(size)) {
    Debug::LogWarning(fmt::format("{}: BoxCollider 'size' is negative or not finite; using (1, 1, 1)", Name()));
    size = glm::vec3(1.0f);
  }
  if (!IsFinite(center)) {
    Debug::LogWarning(fmt::format("{}: BoxCollider 'center' is not a finite point; using (0, 0, 0)", Name()));
    center = glm::vec3(0.0f);
  }
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) {
  // Bullet takes half extents: size (2, 1, 0.1) at scale 1 gives (1, 0.5, 0.05), and the margin
  // below becomes 0.025 rather than 0.04.
  const glm::vec3 half = size * scale * 0.5f;
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

glm::vec3 BoxCollider::ClosestPoint(glm::vec3 position) const {
  // The clamp below needs -half <= half, so a mirrored (negative) scale is made positive.
  const glm::vec3 half = size * glm::abs(transform().LossyScale()) * 0.5f;
  const glm::quat rotation = transform().Rotation();
  const glm::vec3 c = ShapeCenter();
  // Only centre and rotation are undone, not scale, which `half` already includes. With half (1,
  // 1, 1), local (3, 0.5, 0) clamps to (1, 0.5, 0).
  const glm::vec3 local = glm::inverse(rotation) * (position - c);
  const glm::vec3 clamped = glm::clamp(local, -half, half);
  // A point inside is returned as given, without the rounding of a trip through the rotation.
  if (clamped == local) return position;
  return c + rotation * clamped;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

BRASK_REGISTER_COMPONENT(BoxCollider);

}  // namespace Engine
