/*
 * Applies an authored list of changes to the level when the situation is shown, in a fixed order
 * that decides the result wherever lists overlap. ShowPuzzle drives events, objects, interactables
 * and item restoration in turn, and leaves the object part to ShowObjects. HidePuzzle only
 * deactivates the situation's own objects. Inject has to supply the event provider before a show
 * that names events.
 */
#include "world/puzzles/situations/FirstPuzzle.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/extensions/LayerUtils.h"
#include "interaction/IInteractable.h"
#include "interaction/items/IConsumable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/puzzles/situations/ItemPositionRestorer.h"

namespace Orvalis::Game::Puzzles {

void FirstPuzzle::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FirstPuzzle::ShowPuzzle() {
  for (const std::string& name : checkableEventsToAchieveOnShowPuzzle)
    checkableEventsProvider->GetCheckableEvent(name)->Achieve();
  // An empty name means that no event is to be failed at this step.
  if (!checkableEventToFailOnShowPuzzle.empty())
    checkableEventsProvider->GetCheckableEvent(checkableEventToFailOnShowPuzzle)->Fail();
  // ShowObjects also handles objectsToDisable, so this test skips both lists together.
  if (!objectsInPuzzle.empty()) ShowObjects();
  for (const auto& interactable : interactablesToEnable)
    if (auto* target = interactable.Get()) target->SetEnabled(true);
  // Disabling follows enabling, so an interactable named in both lists ends up disabled.
  for (const auto& interactable : interactablesToDisable)
    if (auto* target = interactable.Get()) target->SetEnabled(false);
  for (const std::string& name : checkableEventsToFail) checkableEventsProvider->GetCheckableEvent(name)->Fail();
  // Items are put back last, once the objects and interactables above have their new state.
  // Without a restorer the rest of the show still stands.
  if (ItemPositionRestorer* restorer = itemPositionRestorer.Get())
    restorer->RestoreItems();
  else
    Engine::Debug::LogWarning(fmt::format("{}: 'itemPositionRestorer' is missing; no item is put back", Name()));
}

void FirstPuzzle::ShowObjects() {
  const int defaultLayer = Engine::LayerMask::NameToLayer("Default");
  const int notCutscenesLayer = Engine::LayerMask::NameToLayer("NotCutscenes");
  for (const auto& entry : objectsInPuzzle) {
    Engine::GameObject* object = entry.Get();
    if (!object) continue;
    object->SetActive(true);
    if (object->Layer() != defaultLayer && object->Layer() != notCutscenesLayer)
      Utils::Extensions::LayerUtils::ChangeLayers(*object, "Default");
    // Clearing the flag lets a situation shown again offer an item that was consumed in an earlier
    // showing.
    if (auto* consumable = object->GetComponent<Interaction::IConsumable>()) consumable->SetConsumed(false);
  }
  // Running after the loop above, this wins for an object named in both lists: it is activated,
  // then ends up inactive.
  for (const auto& entry : objectsToDisable)
    if (Engine::GameObject* object = entry.Get()) object->SetActive(false);
}

// Layers, consumed flags, events and interactables stay as they are. An object shared with another
// situation is hidden too, so hiding has to come before the other one is shown.
void FirstPuzzle::HidePuzzle() {
  for (const auto& entry : objectsInPuzzle)
    if (Engine::GameObject* object = entry.Get()) object->SetActive(false);
}

void FirstPuzzle::Reflect(Engine::TypeBuilder<FirstPuzzle>& t) {
  t.Field("playerPuzzleTransform", &FirstPuzzle::playerPuzzleTransform)
      .Field("beginStandingUp", &FirstPuzzle::beginStandingUp)
      .Field("beginVisible", &FirstPuzzle::beginVisible)
      .Field("objectsInPuzzle", &FirstPuzzle::objectsInPuzzle)
      .Field("objectsToDisable", &FirstPuzzle::objectsToDisable)
      .Field("interactablesToEnable", &FirstPuzzle::interactablesToEnable)
      .Field("interactablesToDisable", &FirstPuzzle::interactablesToDisable)
      .Field("checkableEventsToFail", &FirstPuzzle::checkableEventsToFail)
      .Field("itemPositionRestorer", &FirstPuzzle::itemPositionRestorer)
      .Field("checkableEventsToAchieveOnShowPuzzle", &FirstPuzzle::checkableEventsToAchieveOnShowPuzzle)
      .Field("checkableEventToFailOnShowPuzzle", &FirstPuzzle::checkableEventToFailOnShowPuzzle);
}
BRASK_REGISTER_COMPONENT(FirstPuzzle);

}  // namespace Orvalis::Game::Puzzles
