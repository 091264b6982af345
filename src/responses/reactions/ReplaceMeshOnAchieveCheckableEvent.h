#pragma once
// Swaps target to its replaced look each time its event is achieved; nothing when target is unset or
// cannot be replaced.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class GameObject;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class ReplaceMeshOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ReplaceMeshOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string eventToCheckName;  // authored
  Engine::Ref<Engine::GameObject> target;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
