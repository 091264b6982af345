#pragma once
// A trigger zone's reaction to the player standing in it: the hint trigger of the zone graph
// calls DoOnTriggerEnter when the player's detector enters its volume and DoOnTriggerExit when
// it leaves (and at the end of a game). Both do their work at once.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Environment {

class IOnTrigger {
 public:
  virtual ~IOnTrigger() = default;
  virtual Engine::Task<> DoOnTriggerEnter(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> DoOnTriggerExit(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Environment
