#pragma once
// Stuns the player when its item hits the living player.

#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class StunPlayerOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<StunPlayerOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
};

}  // namespace Orvalis::Game::Interaction
