/*
 * Holds an enemy still for a while and then sets it going again, all in the coroutine DisableTemp.
 * The first half marks the animator ability disabled, stops the AI and the walking and counts the
 * time down; the second half waits briefly and undoes this, with the AI last. Events and the token
 * act through one completion source, which the countdown polls once per frame. Steps whose
 * collaborator is null are skipped, and without a living player and enemy the countdown is left
 * out altogether.
 */
#include "ai/damage/EnemyTemporarilyDisabler.h"

#include <vector>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/damage/KillableEnemy.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/animation/Animator.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void EnemyTemporarilyDisabler::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>(),
         resolver.TryResolve<IGameRestarter>(), resolver.TryResolve<Cutscenes::ICutsceneManager>());
}

void EnemyTemporarilyDisabler::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time, IGameRestarter* restarter,
                                      Cutscenes::ICutsceneManager* cutscenes) {
  player = p;
  timeAdapter = time;
  gameRestarter = restarter;
  cutsceneManager = cutscenes;
}

void EnemyTemporarilyDisabler::SetCollaborators(EnemyAnimatorAbility* animator, EnemyDisabler* disabler,
                                                KillableEnemy* killable, float seconds) {
  enemyAnimatorAbility = animator;
  enemyDisabler = disabler;
  killableEnemy = killable;
  disableTime = seconds;
}

// A missing player or life component counts as not alive, so a true result also tells DisableTemp
// that player may be dereferenced for its subscriptions.
bool EnemyTemporarilyDisabler::PlayerAndEnemyAlive() const {
  KillableEnemy* killable = killableEnemy.Get();
  return player && player->Alive() && killable && killable->IsAlive();
}

Engine::Task<> EnemyTemporarilyDisabler::DisableTemp(float time, Engine::CancellationToken token) {
  if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) ability->SetDisabled(true);
  OnTemporarilyDisabled.Raise(true);

  Engine::TaskCompletionSource<bool> done;
  float remaining = time;
  // Shared by the token and the event subscriptions. Several of them may fire, since TrySetResult
  // lets only the first result count.
  auto stop = [done]() mutable { done.TrySetResult(false); };
  Engine::CancellationTokenRegistration cancelled = token.Register(stop);

  if (PlayerAndEnemyAlive()) {
    if (EnemyDisabler* disabler = enemyDisabler.Get()) disabler->DisableAI();
    if (EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get()) ability->StopWalking();
    // Scoped to this block, so the handlers are gone before the closing delay and the restart
    // below.
    std::vector<Engine::Subscription> subscriptions;
    if (gameRestarter) subscriptions.push_back(gameRestarter->OnEndGame.Add(stop));
    if (cutsceneManager) subscriptions.push_back(cutsceneManager->OnCutsceneBegin.Add(stop));
    subscriptions.push_back(player->OnKilledByEnemy.Add(stop));
    subscriptions.push_back(player->OnDeadByAccident.Add(stop));
    // The events only mark the source, so a stop takes effect after the current frame's wait; the
    // enemy's death is polled here instead. Each pass subtracts the frame it is about to wait:
    // 0.05 s at 0.02 s frames goes through 0.03, 0.01 and -0.01, which makes three waits. A time
    // of 0 still waits one frame.
    while (remaining >= 0.0f && !done.Task().IsCompleted() && killableEnemy && killableEnemy->IsAlive()) {
      const float frame = Engine::Time::DeltaTime();
      remaining -= frame;
      if (!timeAdapter) break;
      Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(frame));
      co_await wait;
      // The component may be destroyed during the wait, and its fields must not be touched after
      // that.
      if (IsDestroyed()) co_return;
    }
    done.TrySetResult(true);
  }

  if (timeAdapter) {
    Engine::Task<> settle = timeAdapter->Delay(200, token);
    co_await settle;
    if (IsDestroyed()) co_return;
  }
  EnemyAnimatorAbility* ability = enemyAnimatorAbility.Get();
  if (ability) ability->SetDisabled(false);
  OnTemporarilyDisabled.Raise(false);
  // Handlers of the event just raised may have disabled the ability again or ended a life, so the
  // state is read anew. In that case the enemy gets neither its walk nor its AI back.
  if (!ability || !PlayerAndEnemyAlive() || ability->Disabled()) co_return;
  if (Engine::Animator* animator = ability->Animator()) animator->CrossFade("Walk", 0.2f);
  ability->StartWalking();
  if (!PlayerAndEnemyAlive() || ability->Disabled()) co_return;
  if (EnemyDisabler* disabler = enemyDisabler.Get()) disabler->EnableAI();
}

void EnemyTemporarilyDisabler::Reflect(Engine::TypeBuilder<EnemyTemporarilyDisabler>& t) {
  t.Field("enemyAnimatorAbility", &EnemyTemporarilyDisabler::enemyAnimatorAbility)
      .Field("enemyDisabler", &EnemyTemporarilyDisabler::enemyDisabler)
      .Field("killableEnemy", &EnemyTemporarilyDisabler::killableEnemy)
      .Field("disableTime", &EnemyTemporarilyDisabler::disableTime);
}

BRASK_REGISTER_COMPONENT(EnemyTemporarilyDisabler);

}  // namespace Orvalis::Game::IA
