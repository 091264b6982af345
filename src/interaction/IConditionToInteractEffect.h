#pragma once
// One piece of the feedback played when a condition to interact is unmet (a message, a sound, a
// shake...), placed beside the condition on its object.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {

class IConditionToInteractEffect {
 public:
  virtual ~IConditionToInteractEffect() = default;
  virtual Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Interaction
