/*
 * Holds the enemy in the drugged state until a countdown or an outside event ends it.
 * BeginBehaviour starts the countdown, subscribes to the ending events and waits on tcs, which the
 * first of them to arrive completes. The result put into tcs isn't read; the inDrugs flag alone
 * tells the resumed begin whether to raise OnEndBehaviour. Interrupt and SetBehaviourFinished
 * therefore clear the flag, while the countdown leaves it set.
 */
#include "ai/behaviours/EnemyInDrugsBehaviour.h"

#include <cmath>

#include "ai/animation/IEnemyAnimator.h"
#include "core/utils/AsyncAwaiter.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IGameRestarter.h"
#include "platform/animation/AnimationClip.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void EnemyInDrugsBehaviour::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>(),
         resolver.TryResolve<IGameRestarter>(), resolver.TryResolve<Audio::IAudioProvider>());
}

void EnemyInDrugsBehaviour::Inject(Player::IPlayer* p, Utils::ITimeAdapter* time, IGameRestarter* restarter,
                                   Audio::IAudioProvider* audio) {
  player = p;
  timeAdapter = time;
  gameRestarter = restarter;
  audioService = audio;
}

Engine::Task<> EnemyInDrugsBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  inDrugs = true;
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  if (enemyAnimator) {
    enemyAnimator->StopWalking();
    // Not awaited, so the clips run beside the countdown and their number doesn't lengthen the
    // state.
    enemyAnimator->PlayCustomAnimation(inDrugsClips, true, secondsInDrugs).Forget();
  }
  OnCloseEyes.Raise();
  if (audioService) audioService->Play3DSoundAtTransform(inDrugsVoice, &transform(), 1.0f, 1.0f, 0.0f);
  tcs = {};
  // The countdown holds its own source: a stale one never ends a later drugged state.
  CountDown(tcs, token).Forget();
  Engine::Subscription endGame, caught, accident;
  if (gameRestarter) endGame = gameRestarter->OnEndGame.Add([this] { Interrupt(); });
  if (player) {
    caught = player->OnCatched.Add([this] { Interrupt(); });
    accident = player->OnDeadByAccident.Add([this] { Interrupt(); });
  }
  Engine::Task<> wait = Utils::AsyncAwaiter::AwaitTask(tcs, token);
  co_await wait;
  if (IsDestroyed()) co_return;
  if (audioService) audioService->Stop3DSoundOfTransform(inDrugsVoice, &transform());
  // The handlers go before OnEndBehaviour is raised, so a later catch or end of the game no longer
  // interrupts this behaviour.
  endGame.Reset();
  caught.Reset();
  accident.Reset();
  if (inDrugs) OnEndBehaviour.Raise();
}

Engine::Task<> EnemyInDrugsBehaviour::CountDown(Engine::TaskCompletionSource<bool> source,
                                                Engine::CancellationToken token) {
  // Without a time adapter the countdown never completes the source, and the state lasts until
  // something else ends it.
  if (!timeAdapter) co_return;
  // 6 s becomes 6000 ms; rounding keeps a product just under a whole number from losing a
  // millisecond to truncation.
  const int milliseconds = static_cast<int>(std::lround(secondsInDrugs * 1000.0f));
  try {
    Engine::Task<> delay = timeAdapter->Delay(milliseconds, token);
    co_await delay;
  } catch (const Engine::OperationCanceled&) {
    co_return;  // the token's cancellation ends the wait itself
  }
  source.TrySetResult(true);
}

void EnemyInDrugsBehaviour::Interrupt() {
  // Cleared first: completing the source resumes the begin at once, which reads the flag.
  inDrugs = false;
  tcs.TrySetResult(false);
}

void EnemyInDrugsBehaviour::SetBehaviourFinished() {
  // Cleared before the source completes, for the same reason as in Interrupt. After a countdown
  // that has run out, the source is already complete and only the flag changes.
  inDrugs = false;
  tcs.TrySetResult(true);
}

void EnemyInDrugsBehaviour::Reflect(Engine::TypeBuilder<EnemyInDrugsBehaviour>& t) {
  t.Field("secondsInDrugs", &EnemyInDrugsBehaviour::secondsInDrugs)
      .Field("inDrugsVoice", &EnemyInDrugsBehaviour::inDrugsVoice)
      .Field("inDrugsClips", &EnemyInDrugsBehaviour::inDrugsClips);
}

BRASK_REGISTER_COMPONENT(EnemyInDrugsBehaviour);

}  // namespace Orvalis::Game::IA
