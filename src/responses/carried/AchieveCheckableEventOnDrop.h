#pragma once
// Achieves the event named by eventToFailOnDropName each time its item is dropped.

#include <string>

#include "responses/carried/OnDrop.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class AchieveCheckableEventOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDrop() override;

 private:
  std::string eventToFailOnDropName;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
