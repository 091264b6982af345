#pragma once
// Counts the game time of one run at a time. Ticks carry the elapsed seconds, once per frame,
// unchanged while the game is paused; the run ends on the first frame whose elapsed time is
// strictly greater than its length, which raises no tick. StopTimer ends a run after one more
// tick on the next frame. A timer destroyed during a run stops with it: its run ends as canceled
// and raises nothing more. Referenced directly by the level's components; no installer binds it.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameTimer final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GameTimer>& t);

  Engine::Event<> OnTimerCanceled;
  Engine::Event<float> OnTimerBegin;
  Engine::Event<> OnTimerEnd;
  Engine::Event<float> OnTick;

  float CurrentTime() const { return currentTime; }
  bool TimeRunning() const { return timeRunning; }

  // Completes after OnTimerEnd; during a run it completes at once and changes nothing. The token
  // is not used: a run ends only by its time or by StopTimer.
  Engine::Task<> InitTimer(float seconds, Engine::CancellationToken token);
  // Raises OnTimerCanceled, which ends the run under way, if any.
  void StopTimer();

 private:
  float currentTime = 0.0f;
  bool timeRunning = false;
};

}  // namespace Orvalis::Game
