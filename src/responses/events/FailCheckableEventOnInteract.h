#pragma once
// Fails its named event when its object is used; with failEventJustOnce only while the event is
// achieved.

#include <string>

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class FailCheckableEventOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string eventToFailOnInteractName;  // authored
  bool failEventJustOnce = true;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
