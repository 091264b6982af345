#pragma once
// Fails its named checkable event each time its item reaches the hand.

#include <string>

#include "responses/carried/OnGrab.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class FailCheckableEventOnGrab final : public OnGrab {
 public:
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnGrab>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnGrab() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  std::string failEventName;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
