#pragma once
// Stuns the player when its object is used.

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

class StunPlayerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<StunPlayerOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
