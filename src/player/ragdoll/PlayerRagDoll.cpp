/*
 * Switches a set of bones between a kinematic, recorded pose and free physics. Initialize has to
 * run first, because it collects the bones and the start position that the other methods work on;
 * before it, the bone loops do nothing.
 */
#include "player/ragdoll/PlayerRagDoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "player/ragdoll/IBone.h"

namespace Orvalis::Game::Character {

void PlayerRagDoll::Initialize() {
  startPosition = transform().LocalPosition();
  if (Engine::GameObject* body = ragdoll.Get()) body->SetActive(false);
  // The hidden ragdoll's bones are collected too: bones left out would stay physical and unrestored.
  bones = gameObject().GetComponentsInChildren<IBone>(true);
  for (IBone* bone : bones) bone->Initialize();
}

void PlayerRagDoll::RestoreRagdoll() {
  for (IBone* bone : bones) bone->RestoreBone();
  transform().SetLocalPosition(startPosition);
  if (Engine::GameObject* body = ragdoll.Get()) body->SetActive(false);
}

// Unlike the overload with a reason, this neither shows the ragdoll object nor pushes the bones.
void PlayerRagDoll::EnableRagdoll() {
  for (IBone* bone : bones) bone->SetKinematic(false);
}

void PlayerRagDoll::EnableRagdoll(DieReason reason) {
  if (Engine::GameObject* body = ragdoll.Get()) body->SetActive(true);
  // One impulse from this object's axes serves every bone: with up (0, 1, 0) and forward (0, 0, 1)
  // it is (0, -5, -5).
  const glm::vec3 impulse = -5.0f * transform().Up() - 5.0f * transform().Forward();
  for (IBone* bone : bones) {
    // Must precede the push, since a kinematic body does not respond to forces.
    bone->SetKinematic(false);
    if (reason == DieReason::GENERAL && addForceToRagdoll) bone->PushForce(impulse, Engine::ForceMode::Impulse);
  }
}

void PlayerRagDoll::Reflect(Engine::TypeBuilder<PlayerRagDoll>& t) {
  t.Field("ragdoll", &PlayerRagDoll::ragdoll).Field("addForceToRagdoll", &PlayerRagDoll::addForceToRagdoll);
}

BRASK_REGISTER_COMPONENT(PlayerRagDoll);

}  // namespace Orvalis::Game::Character
