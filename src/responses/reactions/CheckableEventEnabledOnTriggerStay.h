#pragma once
// Achieves its event when a collider of the player enters its trigger and fails it when one leaves, so
// the last crossing decides.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Collider;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class CheckableEventEnabledOnTriggerStay final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CheckableEventEnabledOnTriggerStay>& t);
  void Inject(Engine::Resolver& r) override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  std::string eventToAchieveOnTriggerStay;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
