#pragma once
// An object's interactable: the hands use it, the minigame and the mission switches write
// Enabled. A disabled one answers false to Interact but still runs InteractWithoutCondition.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IInteractable {
 public:
  virtual ~IInteractable() = default;

  Engine::Event<> OnInteractionBegin;
  Engine::Event<> OnInteract;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  // Every condition to interact holds now (read in order, stopping at the first unmet); no feedback.
  virtual bool MetConditions() const = 0;
  // False at once when disabled or when an interaction condition is unmet (after its feedback).
  virtual Engine::Task<bool> Interact(Engine::CancellationToken token) = 0;
  // Only the response step, neither Enabled nor the conditions checked; answers true.
  virtual Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken token) = 0;
  // Harmless when nothing is in progress.
  virtual void StopInteraction() = 0;
};

}  // namespace Orvalis::Game::Interaction
