#pragma once
// A character the sight of the player frightens; a second fright while one plays ends at once.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::IA {

class IScary {
 public:
  virtual ~IScary() = default;
  virtual Engine::Task<> GetScared(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::IA
