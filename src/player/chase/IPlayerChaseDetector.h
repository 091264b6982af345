#pragma once
// Tells the music when the player is being chased by an enemy that plays chase music.
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Game::Player {

class IPlayerChaseDetector {
 public:
  virtual ~IPlayerChaseDetector() = default;

  Engine::Event<> OnStartChase;
  // Raised by every stop and interruption, whether or not a chase is in progress.
  Engine::Event<> OnEndChase;

  // Watches these enemies from now on; the token is not used.
  virtual void Initialize(std::vector<Engine::GameObject*> enemies, Engine::CancellationToken token) = 0;
  // Ends the chase at once.
  virtual void StopChase() = 0;
};

}  // namespace Orvalis::Game::Player
