#pragma once
// Keeps `button` locked (not interactable) from its start until the checkable event `eventName` is
// next achieved; every achieve unlocks it. An event achieved before the start does not count: the
// button stays locked until the event is achieved again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::UI {

class LockButtonUntilCheckableEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<LockButtonUntilCheckableEvent>& t);

 protected:
  void Start() override;

 private:
  // Authored fields.
  Engine::Ref<Engine::Button> button;
  std::string eventName;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onAchieve;
};

}  // namespace Orvalis::UI
