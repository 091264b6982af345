#pragma once
// A consequence of one hit of a several-hits interactable that does not yet reach its count;
// consequences run one after another.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {

class IHitInteractableConsequence {
 public:
  virtual ~IHitInteractableConsequence() = default;
  virtual Engine::Task<> OnHitInteractable(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Interaction
