#pragma once
// Uses its interactable (conditions and responses apply) when the player's body, a character
// controller below the player, enters its trigger.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Collider;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class InteractOnPlayerTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<InteractOnPlayerTriggerEnter>& t);
  void Inject(Engine::Resolver& r) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Interactable> interactable;  // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
