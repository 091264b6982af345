#pragma once
// A condition an interactable lists, and the feedback played when it is unmet. Reading IsMet may
// change the condition's state (latching kinds remember a first success and raise OnConditionMet).
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IConditionToInteractEffect;

class IConditionToInteract {
 public:
  virtual ~IConditionToInteract() = default;
  virtual bool IsMet() = 0;
  Engine::Event<> OnConditionMet;
  virtual Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) = 0;
  // The feedback components of the condition's object, in component order.
  virtual const std::vector<IConditionToInteractEffect*>& effects() const = 0;
};

}  // namespace Orvalis::Game::Interaction
