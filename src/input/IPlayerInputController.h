#pragma once
// Turns the input actions into the player's operations during a life; the game sequence spawns the
// player through it and every life starts and stops the player's input through it.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Input {

class IPlayerInputController {
 public:
  virtual ~IPlayerInputController() = default;
  // The player left the game from the pause screen.
  Engine::Event<> OnBackToMainMenu;
  // Keeps the token for the posture changes and views of the life.
  virtual Engine::Task<> InitPlayerInput(Engine::CancellationToken token) = 0;
  // Sets the posture, then spawns the player at the transform with the token given.
  virtual Engine::Task<> SpawnPlayer(Engine::Transform* transform, bool standUp, bool playerVisible,
                                     Engine::CancellationToken token) = 0;
  virtual Engine::Task<> StopPlayerInput(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Input
