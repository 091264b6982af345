/*
 * Ties a shape to the physics world: enabling it repairs its fields and joins the current world,
 * while disabling or destroying it leaves. While `world` is set, changes to the shape or trigger
 * state go through a rebuild there, and without one they wait for the next joining.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Engine {
namespace {
uint64_t nextSerial = 1;
}

using namespace PhysicsInternal;

// Taken from a shared, unlocked counter.
Collider::Collider() : serial(nextSerial++) {}

Collider::~Collider() {
  if (world) world->RemoveCollider(*this, true);
  // Ignoring is mutual, so each partner must drop its pointer to this collider before it dangles.
  for (Collider* other : ignored) {
    auto& list = other->ignored;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void Collider::OnEnable() {
  // Repairs come first, since the shape is built from these fields.
  Validate();
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world) world->RemoveCollider(*this, true);
}

void Collider::OnDestroy() {
  if (world) world->RemoveCollider(*this, true);
}

void Collider::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  if (world) world->RebuildCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // Outside a world `body` is not kept up, so the parents are searched.
  if (world || isController) return body;
  return GetComponentInParent<Rigidbody>();
}

Bounds Collider::Bounds() const {
  // The shape follows the transform at every step; bring it up to date for this answer.
  if (world) world->PushCollider(const_cast<Collider&>(*this), false);
  if (!shape) return Engine::Bounds(transform().Position(), glm::vec3(0.0f));
  btVector3 min, max;
  shape->getAabb(ToBt(ShapeCenter(), ShapeRotation()), min, max);
  return Engine::Bounds::FromMinMax(ToGlm(min), ToGlm(max));
}

glm::quat Collider::ShapeRotation() const { return transform().Rotation(); }

glm::vec3 Collider::ShapeCenter() const { return transform().TransformPoint(LocalCenter()); }

void Collider::ShapeChanged() {
  if (world) {
    world->RebuildCollider(*this);
  } else if (IsActiveAndEnabled()) {
    // An enabled collider may have been left out for lack of a usable shape; its new size gives it
    // another chance.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(*this);
  }
}

void Collider::Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

}  // namespace Engine
