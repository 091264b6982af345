/*
 * Starts a delayed stop of the timer on each win: the handler launches Cancel and returns, so the
 * raise goes on while Cancel waits out the base's delay.
 */
#include "flow/score/CancelGameTimerOnWinCondition.h"

#include "flow/timer/GameTimer.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void CancelGameTimerOnWinCondition::DoOnWinCondition() { Cancel().Forget(); }

Engine::Task<> CancelGameTimerOnWinCondition::Cancel() {
  co_await WaitDelay();
  // Looked up after the wait, so a timer gone by then is skipped.
  if (auto* timer = gameTimer.Get()) timer->StopTimer();
}

void CancelGameTimerOnWinCondition::Reflect(Engine::TypeBuilder<CancelGameTimerOnWinCondition>& t) {
  t.Base<OnWinCondition>().Field("gameTimer", &CancelGameTimerOnWinCondition::gameTimer);
}

BRASK_REGISTER_COMPONENT(CancelGameTimerOnWinCondition);

}  // namespace Orvalis::Game
