#pragma once
// Where a character goes next, by the progress of named checkable events through an ordered list
// of destinations. An entry is unlocked when every event it names is achieved (an empty list
// always is). Whenever a watched event is achieved the character is sent to the last entry of
// the unlocked run at the head of the list (the first entry when that one is locked); only that
// destination object stays active among the entries visited. Once every entry is unlocked the
// character is sent to the last one and every watched event is failed, so the progress starts
// over. An empty list sends nobody anywhere (and says so when the manager is created).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
class ICheckableSimpleEvent;
}  // namespace Orvalis::CheckableEvents

namespace Orvalis::Game::IA {

class IDestinationSettable;

struct DestinationCheckableEvents {
  Engine::Ref<Engine::Transform> destination;
  std::vector<std::string> events;

  template <class T>
  static void Reflect(Engine::TypeBuilder<T>& t) {
    t.Field("destination", &DestinationCheckableEvents::destination)
        .Field("events", &DestinationCheckableEvents::events);
  }
};

class NPCDestinationsManager final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<NPCDestinationsManager>& t);
  // Achieves every event of the current entry, then sends the character to the entry current
  // after those achievements.
  void GoToNextDestination();
  // The destination of the entry the character is sent to; null with an empty list.
  Engine::Transform* NextDestination() const;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(CheckableEvents::ICheckableEventsProvider* provider) { checkableEventsProvider = provider; }
  void SetDestinations(std::vector<DestinationCheckableEvents> value) { destinationsWithEventsToCheck = std::move(value); }

 protected:
  void Awake() override;

 private:
  void OnAchieve();
  bool Unlocked(const DestinationCheckableEvents& entry) const;
  void SetActive(const DestinationCheckableEvents& entry, bool active);
  void Send(const DestinationCheckableEvents& entry);

  std::vector<DestinationCheckableEvents> destinationsWithEventsToCheck;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  IDestinationSettable* npcDestinationSettable = nullptr;
  size_t nextDestinationEvents = 0;  // index into the list
  std::vector<std::shared_ptr<CheckableEvents::ICheckableSimpleEvent>> watched;
  std::vector<Engine::Subscription> subscriptions;
};

}  // namespace Orvalis::Game::IA
