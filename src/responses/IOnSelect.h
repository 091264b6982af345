#pragma once
// A response to its object being selected and unselected by the player's crosshair; nobody waits
// for either task.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {

class IOnSelect {
 public:
  virtual ~IOnSelect() = default;
  virtual Engine::Task<> DoOnSelect(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> DoOnUnselect(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Interaction
