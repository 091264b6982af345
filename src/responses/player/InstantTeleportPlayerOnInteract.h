#pragma once
// Places the player at targetTransform; with doTransition the game pauses while the scene transition
// covers the screen, the player moves, and the transition then fades away on its own.

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class Transform;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game {
class IPauseController;
}
namespace Orvalis::Views {
class ISceneTransitionView;
}

namespace Orvalis::Game::Interaction {

class InstantTeleportPlayerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<InstantTeleportPlayerOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::Transform> targetTransform;  // authored
  bool doTransition = false;  // authored
  Player::IPlayer* player = nullptr;  // injected
  IPauseController* pauseController = nullptr;  // injected
  Views::ISceneTransitionView* sceneTransitionView = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
