#pragma once
// Hands each item its object's appear-item source spawns straight to the player's hands, without the
// source waiting for it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Interaction {
class AppearItemSource;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class GrabGrabbableOnSpawn final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GrabGrabbableOnSpawn>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Awake() override;

 private:
  AppearItemSource* source = nullptr;  // own
  Player::IPlayer* player = nullptr;  // injected
  Engine::Subscription onSpawn;
};

}  // namespace Orvalis::Game::Interaction
