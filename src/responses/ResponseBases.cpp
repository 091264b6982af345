/*
 * Ties the two response bases to their object's events: each Start looks up the source component
 * on the same object and subscribes the derived class's handler, or stays idle when there is none.
 */
#include "interaction/IConditionToInteract.h"
#include "interaction/IInteractable.h"
#include "platform/core/GameObject.h"
#include "responses/OnConditionMet.h"
#include "responses/OnInteractionBegin.h"

namespace Orvalis::Game::Interaction {

void OnConditionMet::Start() {
  conditionToInteract = GetComponent<IConditionToInteract>();
  if (conditionToInteract) onConditionMet = conditionToInteract->OnConditionMet.Add([this] { DoOnConditionMet(); });
}

void OnInteractionBegin::Start() {
  interactable = GetComponent<IInteractable>();
  if (interactable) onInteractionBegin = interactable->OnInteractionBegin.Add([this] { DoOnInteractionBegin(); });
}

}  // namespace Orvalis::Game::Interaction
