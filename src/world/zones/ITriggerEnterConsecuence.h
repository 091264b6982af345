#pragma once
// A consequence of entering a trigger zone, on an enter controller's object; every operation does
// its work at once.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Environment {

class ITriggerEnterConsecuence {
 public:
  virtual ~ITriggerEnterConsecuence() = default;
  virtual bool CanDoConsecuence() const = 0;
  virtual Engine::Task<> DOConsecuence(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> DOCancel(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Environment
