/*
 * Switches an interactable off some time after a win: the handler starts Disable without waiting
 * for it, and Disable acts once the base's delay is over.
 */
#include "flow/score/DisableInteractableOnWinCondition.h"

#include "interaction/IInteractable.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void DisableInteractableOnWinCondition::DoOnWinCondition() { Disable().Forget(); }

Engine::Task<> DisableInteractableOnWinCondition::Disable() {
  co_await WaitDelay();
  // The reference is read only now, so an interactable lost during the delay is skipped.
  if (auto* target = interactable.Get()) target->SetEnabled(false);
}

void DisableInteractableOnWinCondition::Reflect(Engine::TypeBuilder<DisableInteractableOnWinCondition>& t) {
  t.Base<OnWinCondition>().Field("interactable", &DisableInteractableOnWinCondition::interactable);
}

BRASK_REGISTER_COMPONENT(DisableInteractableOnWinCondition);

}  // namespace Orvalis::Game
