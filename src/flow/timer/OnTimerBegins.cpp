/*
 * Subscribes the derived class's DoOnTimerBegins to the authored timer in Start; with no timer
 * set, nothing is subscribed.
 */
#include "flow/timer/OnTimerBegins.h"

#include "flow/timer/GameTimer.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void OnTimerBegins::Start() {
  if (!gameTimer) return;
  subscription = gameTimer->OnTimerBegin.Add([this](float seconds) { DoOnTimerBegins(seconds); });
}

void OnTimerBegins::Reflect(Engine::TypeBuilder<OnTimerBegins>& t) { t.Field("gameTimer", &OnTimerBegins::gameTimer); }

}  // namespace Orvalis::Game
