/*
 * Keeps an enemy's alive and killable flags and announces each change made by a death or a
 * resurrection through events, to which other parts such as the ragdoll react. The timed Die is a
 * coroutine that marks the enemy dead, counts the time down frame by frame and then resurrects it.
 * Subscriptions held only for the wait let outside events end or lengthen the countdown.
 */
#include "ai/damage/KillableEnemy.h"

#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "world/cutscenes/ICutscene.h"

namespace Orvalis::Game::IA {

void KillableEnemy::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>(),
         resolver.TryResolve<IGameRestarter>(), resolver.TryResolve<Cutscenes::ICutsceneManager>());
}

void KillableEnemy::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time, IGameRestarter* restarter,
                           Cutscenes::ICutsceneManager* cutscenes) {
  player = p;
  timeAdapter = time;
  gameRestarter = restarter;
  cutsceneManager = cutscenes;
}

// Sets the flags without raising OnBeResurrected. A timed Die still waiting then finds the enemy
// alive and ends without resurrecting it.
void KillableEnemy::Init(Engine::CancellationToken token) {
  cancellationToken = token;
  isAlive = true;
  canBeKilled = true;
}

void KillableEnemy::Die(bool activeRagdoll) {
  if (!canBeKilled) return;
  // Cleared before the events, so their handlers already see a dead enemy.
  isAlive = false;
  OnBeKilled.Raise();
  if (activeRagdoll) OnActiveRagdoll.Raise();
}

// Finds the last played cutscene by its name. With no manager or no match the result is 0, which
// leaves the countdown unchanged.
float KillableEnemy::CurrentCutsceneDuration() const {
  if (!cutsceneManager) return 0.0f;
  const std::string& last = cutsceneManager->LastCutscenePlayedName();
  for (Cutscenes::ICutscene* cutscene : cutsceneManager->Cutscenes())
    if (cutscene && cutscene->CutSceneName() == last) return cutscene->Duration();
  return 0.0f;
}

Engine::Task<> KillableEnemy::Die(bool activeRagdoll, float diedTime) {
  if (!canBeKilled) co_return;
  float remaining = diedTime;
  Engine::TaskCompletionSource<bool> done;
  isAlive = false;
  OnBeKilled.Raise();
  OnBeTemporarilyKilled.Raise(diedTime);
  if (activeRagdoll) OnActiveRagdoll.Raise();

  auto stop = [done]() mutable { done.TrySetResult(false); };
  std::vector<Engine::Subscription> subscriptions;
  if (gameRestarter) subscriptions.push_back(gameRestarter->OnEndGame.Add(stop));
  if (player) {
    subscriptions.push_back(player->OnKilledByEnemy.Add(stop));
    subscriptions.push_back(player->OnDeadByAccident.Add(stop));
  }
  subscriptions.push_back(OnCancelDie.Add(stop));
  if (cutsceneManager)
    subscriptions.push_back(cutsceneManager->OnCutsceneBegin.Add([this, &remaining] {
      // With 10 s left, a 12 s cutscene makes it 22 s. The reference to the local is valid because
      // the subscriptions are released before it goes out of scope.
      remaining += CurrentCutsceneDuration();
    }));

  // Stop handlers only complete the source, so the loop ends after the current frame's wait. A
  // time of 0 still waits one frame, and a negative one skips the loop.
  while (remaining >= 0.0f && !done.Task().IsCompleted()) {
    const float frame = Engine::Time::DeltaTime();
    remaining -= frame;
    if (!timeAdapter) break;
    Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(frame));
    co_await wait;
    if (IsDestroyed()) co_return;
  }
  done.TrySetResult(true);
  // Detaches the handlers before OnBeResurrected runs other code, as the countdown is over.
  subscriptions.clear();

  if (isAlive) co_return;
  // Handlers still see IsAlive() as false here; the flag changes after they return.
  OnBeResurrected.Raise();
  isAlive = true;
}

void KillableEnemy::Reflect(Engine::TypeBuilder<KillableEnemy>&) {}

BRASK_REGISTER_COMPONENT(KillableEnemy);

}  // namespace Orvalis::Game::IA
