#pragma once
// A response to a successful interaction of its object's interactable. The responses of one step
// are started in component order and awaited together; the object stays busy meanwhile.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {

class IOnInteract {
 public:
  virtual ~IOnInteract() = default;
  virtual Engine::Task<> DoOnInteract(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Interaction
