#pragma once
// Sets the player's height modifier when its object is used; the player takes the new height at once.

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

class ChangePlayerHeightOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ChangePlayerHeightOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  float heightModifier = 0.0f;  // authored
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
