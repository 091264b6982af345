/*
 * The deadly hits follow one path: check that both sides live, start the animation, await
 * EnemyDeathManager::Die, check again, play or wait out the recovery and call BackFromDeath. The
 * overloads differ in how the fall is shown (a named state, a bool parameter or nothing) and in
 * what fills the time before walking. Each wait can outlive the enemy, its parts or the player, so
 * the state is tested again after it.
 */
#include "ai/damage/EnemyHitter.h"

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/damage/EnemyDeathManager.h"
#include "ai/damage/KillableEnemy.h"
#include "ai/movement/IEnemyWalker.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void EnemyHitter::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>(),
         resolver.TryResolve<Utils::ICancellationTokenProvider>());
}

// Each service may be null: without a player no hit acts, and without a time adapter the pauses in
// this class are skipped.
void EnemyHitter::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time, Utils::ICancellationTokenProvider* tokens) {
  player = p;
  timeAdapter = time;
  ctProvider = tokens;
}

void EnemyHitter::SetCollaborators(EnemyAnimatorAbility* animator, EnemyDisabler* disabler, KillableEnemy* killable,
                                   EnemyDeathManager* death) {
  enemyAnimatorAbility = animator;
  enemyDisabler = disabler;
  killableEnemy = killable;
  enemyDeath = death;
}

// A missing player counts as dead.
bool EnemyHitter::PlayerAlive() const { return player && player->Alive(); }

bool EnemyHitter::BothAlive() const {
  KillableEnemy* killable = killableEnemy.Get();
  return killable && killable->IsAlive() && PlayerAlive();
}

// The private step only gathers the parts; EnemyDeathManager decides whether the enemy may rise,
// so an enemy still dead at this point stays down.
void EnemyHitter::BackFromDeath() {
  if (EnemyDeathManager* death = enemyDeath.Get())
    death->BackFromDeath(true, enemyAnimatorAbility.Get(), killableEnemy.Get(), enemyDisabler.Get());
}

void EnemyHitter::HitExplode() {
  if (!BothAlive()) return;
  EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get();
  // AI and walking stop before the clip starts, so nothing moves the body while it plays.
  if (EnemyDisabler* disabler = enemyDisabler.Get()) disabler->DisableAI();
  if (ability) {
    ability->StopWalking();
    if (IEnemyWalker* walker = ability->EnemyWalker()) walker->OnDie();
  }
  Engine::Animator* animator = ability ? ability->Animator() : nullptr;
  // The clip's name is used as a state name, so the animator needs a state called like the clip.
  if (animator && killedClip) animator->CrossFade(killedClip->Name(), 0.2f);
  // BothAlive has already found killableEnemy set, so it is used here without a test.
  killableEnemy->Die(false);
  if (animator) animator->SetBool("isAlive", false);
}

Engine::Task<> EnemyHitter::GetDeadlyHit(std::shared_ptr<Engine::AnimationClip> deadClip,
                                         std::shared_ptr<Engine::AnimationClip> recoverClip, bool ragdoll,
                                         float diedTime) {
  // A null clip becomes an empty name, which the overload below takes as "play no state".
  std::string state = deadClip ? deadClip->Name() : std::string();
  return GetDeadlyHit(std::move(state), std::move(recoverClip), ragdoll, diedTime);
}

Engine::Task<> EnemyHitter::GetDeadlyHit(std::string deadAnimatorStateName,
                                         std::shared_ptr<Engine::AnimationClip> recoverClip, bool ragdoll,
                                         float diedTime) {
  if (!BothAlive()) co_return;
  Engine::Animator* animator = enemyAnimatorAbility ? enemyAnimatorAbility->Animator() : nullptr;
  // Time 0 starts the state from its beginning, even if it is already playing.
  if (animator && !deadAnimatorStateName.empty()) animator->Play(deadAnimatorStateName, -1, 0.0f);
  if (EnemyDeathManager* death = enemyDeath.Get()) {
    // The wait is 0 s, so a ragdoll goes limp at once; secondsToWaitBeforeRagdoll counts only for
    // the overload with an animator parameter.
    Engine::Task<> die = death->Die(0.0f, ragdoll, diedTime, enemyAnimatorAbility.Get(), killableEnemy.Get(),
                                    enemyDisabler.Get());
    co_await die;
    if (IsDestroyed()) co_return;
  }
  if (!PlayerAlive()) co_return;
  // Fetched again because the animator may have gone during the death; the pointer read before the
  // wait must not be reused.
  animator = enemyAnimatorAbility ? enemyAnimatorAbility->Animator() : nullptr;
  if (recoverClip) {
    if (animator) animator->Play(recoverClip->Name(), -1, 0.0f);
    if (timeAdapter) {
      Engine::CancellationToken token = ctProvider ? ctProvider->GetToken() : Engine::CancellationToken{};
      // The enemy walks only after the whole recovery clip: a clip of 2.5 s delays BackFromDeath
      // by 2.5 s.
      Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(recoverClip->Length()), token);
      co_await wait;
      if (IsDestroyed()) co_return;
    }
  }
  BackFromDeath();
}

Engine::Task<> EnemyHitter::GetDeadlyHit(bool ragdoll, float diedTime) {
  if (!BothAlive()) co_return;
  if (EnemyDeathManager* death = enemyDeath.Get()) {
    Engine::Task<> die = death->Die(0.0f, ragdoll, diedTime, enemyAnimatorAbility.Get(), killableEnemy.Get(),
                                    enemyDisabler.Get());
    co_await die;
    if (IsDestroyed()) co_return;
  }
  if (!PlayerAlive()) co_return;
  if (timeAdapter) {
    // A fixed pause stands in for the recovery clip, which this overload does not have.
    Engine::Task<> wait = timeAdapter->Delay(500);
    co_await wait;
    if (IsDestroyed()) co_return;
  }
  BackFromDeath();
}

Engine::Task<> EnemyHitter::GetDeadlyHit(std::string animatorParameter, bool ragdoll, float diedTime) {
  if (!BothAlive()) co_return;
  // Held as a Ref, not a raw pointer, because it is used again after the waits and the animator
  // may be destroyed by then.
  Engine::Ref<Engine::Animator> animator(enemyAnimatorAbility ? enemyAnimatorAbility->Animator() : nullptr);
  if (animator) animator->SetBool(animatorParameter, true);
  if (EnemyDeathManager* death = enemyDeath.Get()) {
    // With a ragdoll, the animation started by the parameter gets this time to show before the
    // animator is switched off, 2 s by default.
    Engine::Task<> die = death->Die(secondsToWaitBeforeRagdoll, ragdoll, diedTime, enemyAnimatorAbility.Get(),
                                    killableEnemy.Get(), enemyDisabler.Get());
    co_await die;
    if (IsDestroyed()) co_return;
  }
  if (!PlayerAlive()) {
    // The parameter is cleared on this way out too; otherwise it would stay true on an enemy that
    // is not brought back.
    if (animator) animator->SetBool(animatorParameter, false);
    co_return;
  }
  if (timeAdapter) {
    Engine::Task<> wait = timeAdapter->Delay(500);
    co_await wait;
    if (IsDestroyed()) co_return;
  }
  // Cleared before the walk starts, so the animator does not enter it with the hit's parameter
  // still true.
  if (animator) animator->SetBool(animatorParameter, false);
  BackFromDeath();
}

// The unnamed bool is the ragdoll flag, which a plain hit ignores.
Engine::Task<> EnemyHitter::GetHit(std::string animatorParameter, bool, float diedTime) {
  EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get();
  // Disabled also serves as the lock: a second plain hit during the first returns at once and does
  // not lengthen it.
  if (!BothAlive() || !ability || ability->Disabled()) co_return;
  ability->SetDisabled(true);
  Engine::Ref<Engine::Animator> animator(ability->Animator());
  if (animator) animator->SetBool(animatorParameter, true);
  if (EnemyDisabler* disabler = enemyDisabler.Get()) disabler->DisableAI();
  ability->StopWalking();
  if (timeAdapter) {
    Engine::Task<> hold = timeAdapter->Delay(Utils::TimeSpan(diedTime));
    // With diedTime 5 the parameter drops after 5 s and the enemy walks again at 8 s, the last 3 s
    // being left for getting up.
    co_await hold;
    if (IsDestroyed()) co_return;
  }
  if (animator) animator->SetBool(animatorParameter, false);
  if (timeAdapter) {
    Engine::Task<> rise = timeAdapter->Delay(Utils::TimeSpan(3.0));
    co_await rise;
    if (IsDestroyed()) co_return;
  }
  // A player dead meanwhile leaves Disabled set; the enemy's next start clears it.
  if (!PlayerAlive()) co_return;
  // Must come before BackFromDeath, which does nothing while Disabled is set.
  if (EnemyAnimatorAbility* again = enemyAnimatorAbility.Get()) again->SetDisabled(false);
  BackFromDeath();
}

void EnemyHitter::Reflect(Engine::TypeBuilder<EnemyHitter>& t) {
  // Only the authored parts are listed; the player, time and token services arrive through Inject.
  t.Field("enemyAnimatorAbility", &EnemyHitter::enemyAnimatorAbility)
      .Field("enemyDisabler", &EnemyHitter::enemyDisabler)
      .Field("killableEnemy", &EnemyHitter::killableEnemy)
      .Field("enemyDeath", &EnemyHitter::enemyDeath)
      .Field("killedClip", &EnemyHitter::killedClip)
      .Field("secondsToWaitBeforeRagdoll", &EnemyHitter::secondsToWaitBeforeRagdoll);
}

BRASK_REGISTER_COMPONENT(EnemyHitter);

}  // namespace Orvalis::Game::IA
