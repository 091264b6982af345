#pragma once
// A controller of a trigger zone's entry, on the zone's object or below it: runs or cancels the
// enter consequences on its own object; its conditions are asked at each call.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Environment {

class ITriggerEnterEvent {
 public:
  virtual ~ITriggerEnterEvent() = default;
  virtual Engine::Task<> DoEnter(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> DoCancel(Engine::CancellationToken token) = 0;
  virtual bool CanTriggerEnter() const = 0;
};

}  // namespace Orvalis::Game::Environment
