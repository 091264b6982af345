#pragma once
// Closes its door, as a use would, when an enemy (a collider whose own object carries the enemy
// controller) enters its trigger while the door is open.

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
class InteractableOpenClose;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Interaction {

class CloseOnEnemyTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<CloseOnEnemyTriggerEnter>& t);
  void Inject(Engine::Resolver& r) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<InteractableOpenClose> closable;  // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
