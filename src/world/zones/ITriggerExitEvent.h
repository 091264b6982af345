#pragma once
// A controller of a trigger zone's exit, on the zone's object or below it: runs the exit
// consequences on its own object.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Environment {

class ITriggerExitEvent {
 public:
  virtual ~ITriggerExitEvent() = default;
  virtual Engine::Task<> DoExit(Engine::CancellationToken token) = 0;
  virtual bool CanTriggerExit() const = 0;
};

}  // namespace Orvalis::Game::Environment
