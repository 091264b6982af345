#pragma once
// Shows the dazed overlay when its item hits the player; nothing without the overlay among the control
// views.

#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}

namespace Orvalis::Game::Interaction {

class ShowStunPlayer2DEffectViewOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<ShowStunPlayer2DEffectViewOnCollision>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
