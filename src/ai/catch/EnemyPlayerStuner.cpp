/*
 * Plays out a catch that stuns the player instead of killing. StunPlayer is the guard around the
 * sequence: it lets one run at a time and sets and clears the flags, while Stun does the
 * animation, the delay, the test of the player's distance and the enemy's own pause. Stun awaits
 * that pause, so a new catch is refused until it is over.
 */
#include "ai/catch/EnemyPlayerStuner.h"

#include <glm/geometric.hpp>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/damage/EnemyTemporarilyDisabler.h"
#include "ai/damage/IKillable.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::IA {

void EnemyPlayerStuner::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>());
}

void EnemyPlayerStuner::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time) {
  player = p;
  timeAdapter = time;
}

void EnemyPlayerStuner::SetAnimatorAbility(EnemyAnimatorAbility* value) { enemyAnimatorAbility = value; }
void EnemyPlayerStuner::SetTemporarilyDisabler(EnemyTemporarilyDisabler* value) { enemyTemporarilyDisabler = value; }

bool EnemyPlayerStuner::EnemyAlive() const {
  // Finding no IKillable here or among the parents means alive.
  auto* killable = GetComponentInParent<IKillable>();
  return !killable || killable->IsAlive();
}

Engine::Task<> EnemyPlayerStuner::StunPlayer(Engine::Transform* catchAt, Engine::CancellationToken token) {
  if (!EnemyAlive() || stuningPlayer) co_return;
  // Set before the first await, so a call arriving while this one is suspended already sees it.
  stuningPlayer = true;
  if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) ability->SetInteractingWithPlayer(true);
  try {
    Engine::Task<> stun = Stun(catchAt, token);
    co_await stun;
  } catch (...) {
    // Left set, both flags would keep this enemy from ever stunning again.
    stuningPlayer = false;
    if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) ability->SetInteractingWithPlayer(false);
    throw;
  }
  stuningPlayer = false;
  // Looked up again, since the animator may be gone after the awaits.
  if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) ability->SetInteractingWithPlayer(false);
}

Engine::Task<> EnemyPlayerStuner::Stun(Engine::Transform* catchAt, Engine::CancellationToken token) {
  // The transform may be destroyed during the delay, so the Ref is read again afterwards in place
  // of the raw pointer; an empty one means no stun.
  Engine::Ref<Engine::Transform> at(catchAt);
  if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) {
    ability->StopWalking();
    ability->PlayCatchAnimation();
  }
  if (timeAdapter) {
    Engine::Task<> wait = timeAdapter->Delay(350, token);
    co_await wait;
    if (IsDestroyed()) co_return;
  }
  // Fetched after the delay, so the test uses where the player is then, not where it was when the
  // catch began.
  Player::IPlayerMovement* movement = player ? player->PlayerMovement() : nullptr;
  Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
  Engine::Transform* point = at.Get();
  // At 2.5 from the point the player is stunned, at exactly 2.8 no longer. The enemy's life is
  // tested again because it may have been killed during the delay.
  if (player && player->Alive() && EnemyAlive() && body && point &&
      glm::distance(body->transform().Position(), point->Position()) < 2.8f) {
    if (auto* selector = player->ItemsSelector()) selector->Stop();
    OnStun.Raise();
    player->Stun();
  }
  if (EnemyTemporarilyDisabler* disabler = enemyTemporarilyDisabler.Get(); disabler && temporarilyDisableEnemyOnStun) {
    Engine::Task<> rest = disabler->DisableTemp(token);
    co_await rest;
  }
}

void EnemyPlayerStuner::Reflect(Engine::TypeBuilder<EnemyPlayerStuner>& t) {
  t.Field("enemyAnimatorAbility", &EnemyPlayerStuner::enemyAnimatorAbility)
      .Field("enemyTemporarilyDisabler", &EnemyPlayerStuner::enemyTemporarilyDisabler)
      .Field("temporarilyDisableEnemyOnStun", &EnemyPlayerStuner::temporarilyDisableEnemyOnStun);
}

BRASK_REGISTER_COMPONENT(EnemyPlayerStuner);

}  // namespace Orvalis::Game::IA
