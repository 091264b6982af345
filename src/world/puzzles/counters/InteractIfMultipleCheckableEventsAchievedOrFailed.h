#pragma once
// A response that goes one way when all listed events count as achieved and another otherwise:
// every achieve of a listed event adds one to `count` and every fail takes one away (raw
// notifications, so a repeated achieve counts again and a fail of an event never achieved takes
// the count below the achieved ones). On interaction, with `count` equal to the number of listed
// events `achievedInteractable` is used, else `failedInteractable`; neither is awaited.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}

namespace Orvalis::Game::Environment {

class InteractIfMultipleCheckableEventsAchievedOrFailed final : public Interaction::OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<InteractIfMultipleCheckableEventsAchievedOrFailed>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;
  std::int32_t Count() const { return count; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Authored fields.
  std::vector<std::string> eventsToCheckName;
  Engine::Ref<Interaction::Interactable> achievedInteractable;
  Engine::Ref<Interaction::Interactable> failedInteractable;

  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  std::int32_t count = 0;
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game::Environment
