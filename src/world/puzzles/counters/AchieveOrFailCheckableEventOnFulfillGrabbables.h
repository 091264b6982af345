#pragma once
// An item-count code: whenever an item enters or leaves `container`, the number of its items of
// each identifier of `grabbableItemIdentifiers` (exact match), written one after another in
// decimal, is compared with the code of `passwordID`. The event follows the contents: achieved
// when they come to match, failed when they stop matching; nothing is raised while the answer
// stays the same. A code id without a code never matches.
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
}
namespace Orvalis::Game::Interaction {
class GrabbablesContainer;
class IPasswordsProvider;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Environment {

class AchieveOrFailCheckableEventOnFulfillGrabbables final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveOrFailCheckableEventOnFulfillGrabbables>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Awake() override;

 private:
  void CheckContents();

  // Authored fields.
  std::string eventToAchieveOrFailName;
  std::string passwordID;
  std::vector<std::string> grabbableItemIdentifiers;
  Engine::Ref<Interaction::GrabbablesContainer> container;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Interaction::IPasswordsProvider* passwordsProvider = nullptr;                  // injected
  Engine::Subscriptions containerEvents;
};

}  // namespace Orvalis::Game::Environment
