#pragma once
// Achieves its named event `delay` seconds of game time after a use, keeping its object busy
// meanwhile; a cancelled interaction does not shorten the wait. With achieveEventJustOnce only its
// first use counts, whatever happens to the event later.

#include <string>

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventWithDelayOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventWithDelayOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string eventToAchieveOnInteractName;  // authored
  bool achieveEventJustOnce = true;  // authored
  float delay = 0.0f;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  bool achieved = false;  // own
};

}  // namespace Orvalis::Game::Interaction
