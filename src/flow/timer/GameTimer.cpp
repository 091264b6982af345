/*
 * Runs a timer as a coroutine whose loop lasts while timeRunning is set; either the elapsed time
 * or the handler on OnTimerCanceled clears that flag.
 */
#include "flow/timer/GameTimer.h"

#include "platform/async/FrameScheduler.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

Engine::Task<> GameTimer::InitTimer(float seconds, Engine::CancellationToken) {
  if (timeRunning) co_return;
  OnTimerBegin.Raise(seconds);
  // Held for this run only, so finished runs leave no handlers behind on OnTimerCanceled.
  Engine::Subscription stop = OnTimerCanceled.Add([this] { timeRunning = false; });
  timeRunning = true;
  currentTime = 0.0f;
  // With a length of 1 s and frames of 0.5 s, ticks carry 0.5 and 1.0; at 1.5 the run ends.
  while (timeRunning) {
    currentTime += Engine::Time::DeltaTime();
    co_await Engine::NextFrame();
    if (currentTime > seconds) timeRunning = false;
    else OnTick.Raise(currentTime);
  }
  stop.Reset();
  OnTimerEnd.Raise();
}

void GameTimer::StopTimer() { OnTimerCanceled.Raise(); }

void GameTimer::Reflect(Engine::TypeBuilder<GameTimer>&) {}

BRASK_REGISTER_COMPONENT(GameTimer);

}  // namespace Orvalis::Game
