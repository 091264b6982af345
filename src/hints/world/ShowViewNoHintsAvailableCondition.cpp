/*
 * Looks up the hint component once in Start and works out the answer afresh from that hint on each
 * query.
 */
#include "hints/world/ShowViewNoHintsAvailableCondition.h"

#include "hints/IInteractableHint.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views::Hints {

void ShowViewNoHintsAvailableCondition::Start() {
  interactableHint = gameObject().GetComponent<Game::Hints::IInteractableHint>();
}

bool ShowViewNoHintsAvailableCondition::ConditionIsMet() const {
  const Game::Hints::IInteractableHint* hint = interactableHint.Get();
  // Decided before LastHint is read, so a hint with nothing available counts as met whatever its
  // last choice was.
  if (!hint || !hint->HintAvailable()) return true;
  const Game::Hints::HintInfo* last = hint->LastHint();
  return last && last->hasBeenShown && last->canBeRepeated;
}

BRASK_REGISTER_COMPONENT(ShowViewNoHintsAvailableCondition);

}  // namespace Orvalis::Views::Hints
