#pragma once
// An event achieved after `secondsToWait` seconds of game time (paused time does not count),
// counted from the first frame of its object. With `achieveEventJustOnce` an event already
// achieved is left alone and the expired countdown keeps testing every frame to no effect; else
// the event is achieved and the countdown stops. The game's end stops the countdown for good
// unless BeginCountTime resumes it (with the time left, not reset).
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::Environment {

class AchieveCheckableEventOnTimePlaying final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnTimePlaying>& t);
  void Inject(Engine::Resolver& resolver) override;

  void BeginCountTime() { countDown = true; }
  void AchieveEvent();
  void CancelCountDown() { countDown = false; }
  bool CountingDown() const { return countDown; }
  float SecondsWaiting() const { return secondsWaiting; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Authored fields.
  std::int32_t secondsToWait = 0;
  std::string eventToAchieveName;
  bool achieveEventJustOnce = true;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  IGameRestarter* gameRestarter = nullptr;                                       // injected
  bool countDown = true;
  float secondsWaiting = 0.0f;
  Engine::Subscription endGame;
};

}  // namespace Orvalis::Game::Environment
