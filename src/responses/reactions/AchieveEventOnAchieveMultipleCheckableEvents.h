#pragma once
// Achieves its summary event when the last of its listed events still missing is achieved; fails take
// an event back only with subtractFailEvents.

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

namespace Orvalis::Game::Interaction {

class AchieveEventOnAchieveMultipleCheckableEvents final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveEventOnAchieveMultipleCheckableEvents>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void Count(const std::string& eventName);
  void Discount(const std::string& eventName);
  std::vector<std::string> eventsToCheckName;  // authored
  bool subtractFailEvents = false;  // authored
  std::string achieveEventNameOnAchievedAllEvents;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::int32_t count = 0;  // own
  std::set<std::string> counted;  // own
  std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Orvalis::Game::Interaction
