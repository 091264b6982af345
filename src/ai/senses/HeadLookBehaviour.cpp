/*
 * Makes the enemy's head follow the player's camera while its sight holds the target. It
 * alternates between two states by swapping subscriptions: while idle it waits in `seen` for a
 * sighting, while looking it waits in `lost` for the loss. The disabling of the AI also leads to
 * StopLooking.
 */
#include "ai/senses/HeadLookBehaviour.h"

#include "ai/controller/EnemyDisabler.h"
#include "ai/senses/SeeTargetAbility.h"
#include "platform/animation/LookAnimator.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Game::IA {

void HeadLookBehaviour::Reflect(Engine::TypeBuilder<HeadLookBehaviour>& t) {
  t.Field("fLookAnimator", &HeadLookBehaviour::fLookAnimator)
      .Field("seeTarget", &HeadLookBehaviour::seeTarget)
      .Field("enemyDisabler", &HeadLookBehaviour::enemyDisabler);
}
BRASK_REGISTER_COMPONENT(HeadLookBehaviour);

void HeadLookBehaviour::Inject(Engine::Resolver& resolver) { Inject(resolver.TryResolve<Player::IPlayer>()); }

void HeadLookBehaviour::SetParts(Engine::LookAnimator* animator, SeeTargetAbility* sight, EnemyDisabler* disabler) {
  fLookAnimator = animator;
  seeTarget = sight;
  enemyDisabler = disabler;
}

// Null when the player or its camera is absent; callers hand that null on to the animator as its
// target.
Engine::Transform* HeadLookBehaviour::PlayerCamera() const {
  Player::IPlayerCamera* camera = player ? player->PlayerCamera() : nullptr;
  return camera ? camera->Transform() : nullptr;
}

// Begins in the idle state, with the animator off and only the sighting awaited; each part that is
// not set is skipped.
void HeadLookBehaviour::Start() {
  if (Engine::LookAnimator* animator = fLookAnimator.Get()) {
    animator->SetObjectToFollow(PlayerCamera());
    animator->SetEnabled(false);
  }
  if (SeeTargetAbility* sight = seeTarget.Get()) seen = sight->OnTargetSeen.Add([this] { BeginLooking(); });
  if (EnemyDisabler* disabler = enemyDisabler.Get()) disabled = disabler->OnDisableAI.Add([this] { StopLooking(); });
}

// Dropping `seen` first keeps a repeated sighting from starting the look again before StopLooking
// has run.
void HeadLookBehaviour::BeginLooking() {
  seen.Reset();
  if (SeeTargetAbility* sight = seeTarget.Get()) lost = sight->OnTargetLost.Add([this] { StopLooking(); });
  if (Engine::LookAnimator* animator = fLookAnimator.Get()) {
    // Set again on each sighting because StopLooking clears the target.
    animator->SetObjectToFollow(PlayerCamera());
    animator->SetEnabled(true);
  }
}

// Reached from the loss of the target or from the disabler; either way it waits for a sighting
// again, so a later one restarts the look.
void HeadLookBehaviour::StopLooking() {
  lost.Reset();
  if (SeeTargetAbility* sight = seeTarget.Get()) seen = sight->OnTargetSeen.Add([this] { BeginLooking(); });
  if (Engine::LookAnimator* animator = fLookAnimator.Get()) {
    animator->SetObjectToFollow(nullptr);
    animator->SetEnabled(false);
  }
}

}  // namespace Orvalis::Game::IA
