#pragma once
// Uses the interactable of its object each time its event is failed, saying so in the developer log.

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

class InteractOnFailCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InteractOnFailCheckableEvent>& t);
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
