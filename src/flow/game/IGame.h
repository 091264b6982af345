#pragma once
// Anything that can be played as one sequence: the main game, the minigames, the tutorials.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game {

class IGame {
 public:
  virtual ~IGame() = default;
  virtual Engine::Task<bool> PlayGameSequence(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game
