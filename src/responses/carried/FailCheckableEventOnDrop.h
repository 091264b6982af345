#pragma once
// Fails its named event each time its item is dropped.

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

class FailCheckableEventOnDrop final : public OnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDrop() override;

 private:
  std::string eventToFailOnDropName;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
