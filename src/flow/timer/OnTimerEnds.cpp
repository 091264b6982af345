/*
 * Start ties DoOnTimerEnds to the timer's end event, so a derived class that overrides Start has
 * to call this one.
 */
#include "flow/timer/OnTimerEnds.h"

#include "flow/timer/GameTimer.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void OnTimerEnds::Start() {
  if (!gameTimer) return;
  subscription = gameTimer->OnTimerEnd.Add([this] { DoOnTimerEnds(); });
}

void OnTimerEnds::Reflect(Engine::TypeBuilder<OnTimerEnds>& t) { t.Field("gameTimer", &OnTimerEnds::gameTimer); }

}  // namespace Orvalis::Game
