/*
 * Draws a locker through the list component, applies the conditions component found on that
 * locker's object and remembers the locker. SelectLocker does this from Start and draws anew
 * whenever it is called again. CheatElementSelected looks up its answer from the remembered locker
 * at each call.
 */
#include "world/puzzles/setup/CardReaderLockerSelector.h"

#include <fmt/format.h>

#include "interaction/Interactable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "world/environment/AppearingItems.h"
#include "world/puzzles/setup/GetRandomInteractableFromList.h"
#include "world/puzzles/setup/SetNewConditionsToInteractable.h"

namespace Orvalis::Game::Puzzles {

void CardReaderLockerSelector::SelectLocker() {
  GetRandomInteractableFromList* list = lockersList.Get();
  Interaction::Interactable* locker = list ? list->RandomInteractableFromList() : nullptr;
  if (!locker) return;
  auto* conditions = locker->gameObject().GetComponent<SetNewConditionsToInteractable>();
  // Returning before lockerSelected is assigned keeps an earlier choice, if there was one.
  if (!conditions) {
    Engine::Debug::LogError(fmt::format("{}: the locker '{}' carries no SetNewConditionsToInteractable; no locker chosen",
                                        Name(), locker->gameObject().Name()));
    return;
  }
  // This acts on the interactable authored in that component, not on `locker`, so the level data
  // has to point it at the same locker.
  conditions->SetNewConditions();
  lockerSelected = locker;
  if (auto* mover = locker->gameObject().GetComponent<::MoveItemToThisTransfom>()) mover->MoveItem();
}

Data::Progression::Cheat::ICheatElement* CardReaderLockerSelector::CheatElementSelected() const {
  Interaction::Interactable* locker = lockerSelected.Get();
  return locker ? locker->gameObject().GetComponent<Data::Progression::Cheat::ICheatElement>() : nullptr;
}

void CardReaderLockerSelector::Reflect(Engine::TypeBuilder<CardReaderLockerSelector>& t) {
  t.Field("lockersList", &CardReaderLockerSelector::lockersList);
}

BRASK_REGISTER_COMPONENT(CardReaderLockerSelector);

}  // namespace Orvalis::Game::Puzzles
