#pragma once
// Lets a door pass through the player while it opens or closes: from the start to the end of each
// motion of the object's open-close interactable, the physics ignores contacts between the door's
// collider and the player's character controller. Without an interactable or a collider on its
// object it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class Interactable;

class DisableCollisionWithPlayerDuringAction final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DisableCollisionWithPlayerDuringAction>&) {}
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  void IgnorePlayer(bool ignore);

  Engine::Ref<Interactable> interactable;
  Engine::Ref<Engine::Collider> collider;
  Player::IPlayer* player = nullptr;  // injected
  Engine::Subscription onStart;
  Engine::Subscription onEnd;
};

}  // namespace Orvalis::Game::Interaction
