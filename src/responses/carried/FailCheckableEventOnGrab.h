#pragma once
// Fails the named checkable event when its item reaches the hand.
#include <string>

#include "responses/carried/OnGrab.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class FailCheckableEventOnGrab final : public OnGrab {
 public:
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnGrab>& t);
  void Inject(Engine::Resolver& resolver) override;
  void DoOnGrab() override;
  void DoOnUpdate() override {}
  void DoOnHide() override {}
  void DoOnShow() override {}

 private:
  std::string failEventName;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
