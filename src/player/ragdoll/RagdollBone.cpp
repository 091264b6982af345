/*
 * Implements one ragdoll bone over a Rigidbody found on its own object. Initialize caches that
 * body and the local pose; before it runs, the body calls have no effect and RestoreBone would
 * write a zero pose.
 */
#include "player/ragdoll/RagdollBone.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Character {

Engine::Transform* RagdollBone::BoneTransform() const { return &transform(); }

void RagdollBone::Initialize() {
  body = GetComponent<Engine::Rigidbody>();
  originalPosition = transform().LocalPosition();
  originalEuler = transform().LocalEulerAngles();
  if (Engine::Rigidbody* b = body.Get()) b->SetIsKinematic(true);
  // PlayerPushRigidbodies matches this tag, so a freed bone can be shoved with pushForceEnemies.
  gameObject().SetTag("Body");
  const int layer = Engine::LayerMask::NameToLayer("Ragdoll");
  // A negative index means the layer name was not found; the object then keeps its layer.
  if (layer >= 0) gameObject().SetLayer(layer);
}

void RagdollBone::RestoreBone() {
  // Physics lets go of the bone before the pose is written, so the simulation does not keep moving
  // it away from the recorded place.
  if (Engine::Rigidbody* b = body.Get()) b->SetIsKinematic(true);
  transform().SetLocalPosition(originalPosition);
  transform().SetLocalEulerAngles(originalEuler);
}

void RagdollBone::PushForce(glm::vec3 force, Engine::ForceMode mode) {
  if (Engine::Rigidbody* b = body.Get()) b->AddForce(force, mode);
}

bool RagdollBone::Kinematic() const {
  const Engine::Rigidbody* b = body.Get();
  return !b || b->IsKinematic();
}

void RagdollBone::SetKinematic(bool value) {
  if (Engine::Rigidbody* b = body.Get()) b->SetIsKinematic(value);
}

void RagdollBone::Reflect(Engine::TypeBuilder<RagdollBone>& t) { t.Field("boneType", &RagdollBone::boneType); }

BRASK_REGISTER_COMPONENT(RagdollBone);
BRASK_REGISTER_ENUM(BoneType, {{"Head", BoneType::Head}, {"Body", BoneType::Body}});

}  // namespace Orvalis::Game::Character
