#pragma once
// Achieves the named checkable event when its item is dropped.
#include <string>

#include "responses/carried/OnDrop.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnDrop>& t);
  void Inject(Engine::Resolver& resolver) override;
  void DoOnDrop() override;

 private:
  std::string eventToFailOnDropName;  // the authored name, though the event is achieved
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
