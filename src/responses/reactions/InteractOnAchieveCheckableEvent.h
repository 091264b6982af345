#pragma once
// Uses the interactable of its object (conditions and responses apply) each time its event is
// achieved.

#include <string>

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

class InteractOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InteractOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string eventToCheckName;  // authored
  IInteractable* interactable = nullptr;  // own
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
