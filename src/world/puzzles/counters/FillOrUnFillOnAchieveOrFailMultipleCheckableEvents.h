#pragma once
// Exclusive fill events: of the group of `fillableItems` only the event achieved last stays
// achieved. Achieving one event of the group fails every other event of the group, on every
// achieve; failing an event of the group touches no other.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Environment {

// One event of the group; OnFill raises OnFillItem with the event's name.
struct FillableItem {
  std::string fillUnfillEventName;
  Engine::Event<const std::string&> OnFillItem;

  void OnFill();
  void OnUnFill() const;

  FillableItem() = default;
  FillableItem(const FillableItem& other) : fillUnfillEventName(other.fillUnfillEventName) {}
  FillableItem& operator=(const FillableItem& other) {
    fillUnfillEventName = other.fillUnfillEventName;
    return *this;
  }
  static void Reflect(Engine::TypeBuilder<FillableItem>& t);
};

class FillOrUnFillOnAchieveOrFailMultipleCheckableEvents final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<FillOrUnFillOnAchieveOrFailMultipleCheckableEvents>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnFillItem(const std::string& name);

  std::vector<FillableItem> fillableItems;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game::Environment
