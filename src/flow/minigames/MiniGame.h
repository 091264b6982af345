#pragma once
// Puts the carried item away around the game proper (PlayMinigameSequence) and gives it back
// afterwards; answers what the game proper answered. With empty hands nothing is put away.
#include "flow/minigames/IMiniGame.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class IGrabbable;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game {

class MiniGame : public Engine::Component, public IMiniGame {
 public:
  static void Reflect(Engine::TypeBuilder<MiniGame>& t);
  void Inject(Engine::Resolver& resolver) override;

  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) override;

 protected:
  virtual Engine::Task<bool> PlayMinigameSequence(Engine::CancellationToken token) = 0;

  Player::IPlayer* player = nullptr;  // injected

 private:
  Interaction::IGrabbable* itemGrabbable = nullptr;  // put away for the current run
};

}  // namespace Orvalis::Game
