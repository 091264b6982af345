/*
 * Switches a body's bones between physics and their rest pose. Initialize has to come first: the
 * other methods work on the bones it collected and do nothing while that list is empty.
 */
#include "ai/damage/RagDollAbility.h"

#include "ai/damage/IKillable.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "player/ragdoll/IBone.h"

namespace Orvalis::Game::IA {

void RagDollAbility::Initialize() {
  bones = gameObject().GetComponentsInChildren<Character::IBone>();
  for (Character::IBone* bone : bones) bone->Initialize();
}

void RagDollAbility::RestoreRagdoll() {
  for (Character::IBone* bone : bones) bone->RestoreBone();
}

void RagDollAbility::EnableRagdoll() {
  for (Character::IBone* bone : bones) bone->SetKinematic(false);
}

void EnemyRagdoll::Initialize() {
  RagDollAbility::Initialize();
  // Subscriptions die with the component, so a destroyed ragdoll is never called.
  if (auto* killable = GetComponent<IKillable>()) {
    activeRagdoll = killable->OnActiveRagdoll.Add([this] { EnableRagdoll(); });
    // KillableEnemy raises this after a timed death even if no ragdoll was asked for, so bones
    // that never went limp may be restored too.
    beResurrected = killable->OnBeResurrected.Add([this] { RestoreRagdoll(); });
  }
}

BRASK_REGISTER_COMPONENT(RagDollAbility);
BRASK_REGISTER_COMPONENT(EnemyRagdoll);

}  // namespace Orvalis::Game::IA
