#pragma once
// Fails its named event when the response that places a carried item puts its item somewhere
// (FailEvent).

#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class GrabbableFailCheckableEventOnInteractWith final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GrabbableFailCheckableEventOnInteractWith>& t);
  void Inject(Engine::Resolver& r) override;
  void FailEvent();

 private:
  std::string eventToFailName;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
