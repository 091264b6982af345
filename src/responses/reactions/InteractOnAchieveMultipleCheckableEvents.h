#pragma once
// Counts the achieves of its listed events, less their fails. When the last listed event still missing
// is achieved it achieves its summary event (when named) and uses the interactable of its object; with
// interactForEachAchievedEvent every other achieve uses it too. The count rises with every
// notification, but an event achieved again does not stand in for one never achieved.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
}

namespace Orvalis::Game::Interaction {

class InteractOnAchieveMultipleCheckableEvents final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InteractOnAchieveMultipleCheckableEvents>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void Count(const std::string& eventName);
  void Discount(const std::string& eventName);
  std::vector<std::string> eventsToCheckName;  // authored
  bool interactForEachAchievedEvent = false;  // authored
  std::string achieveEventNameOnAchievedAllEvents;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  std::int32_t count = 0;  // own
  IInteractable* interactable = nullptr;  // own
  std::set<std::string> counted;  // own
  std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Orvalis::Game::Interaction
