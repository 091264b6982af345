#pragma once
// Sets the automatic opening and closing of its double door to setTo each time its event is achieved.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class InteractableDoubleDoorBasic;
}

namespace Orvalis::Game::Interaction {

class SetCloseAutomaticOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SetCloseAutomaticOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string checkableEventName;  // authored
  Engine::Ref<InteractableDoubleDoorBasic> doubleDoorBasic;  // authored
  bool setTo = false;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
