#pragma once
// Walks the player along `path` with moving and looking taken away and the pause control hidden: a
// standing player crouches first (100 ms) unless canPassStandingUp; collidersToAvoid are off
// meanwhile. At the end the camera keeps the direction reached. A cancelled interaction ends the
// crouch wait or the walk and skips the rest.

#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Collider;
class Transform;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class MovePlayerToPositionOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<MovePlayerToPositionOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<Engine::Ref<Engine::Transform>> path;  // authored
  std::vector<Engine::Ref<Engine::Collider>> collidersToAvoid;  // authored
  bool canPassStandingUp = false;  // authored
  Player::IPlayer* player = nullptr;  // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
