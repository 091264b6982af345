#pragma once
// Sets the speed modifier of the player's movement when its object is used.

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction {

class ChangePlayerSpeedOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ChangePlayerSpeedOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  float speedModifier = 0.0f;  // authored
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
