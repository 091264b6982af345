/*
 * Casts a ray from the camera along its forward direction on each update and keeps itemSelected in
 * step with what it meets. Update hands a selectable to SelectItem and anything else to
 * UnselectItem, and those two make the Select and Unselect calls and raise the matching events.
 * Stop switches the casting off and drops the selection.
 */
#include "player/hands/ItemsSelector.h"

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Game::Player {

void ItemsSelector::Inject(Engine::Resolver& resolver) {
  // A body used without the user interface (a bare scene) has neither: it then selects nothing.
  localizationService = resolver.TryResolve<ILocalizationService>();
  auto* canvasRoot = resolver.TryResolve<Views::ICanvasRoot>();
  pointerTransform = canvasRoot ? canvasRoot->CenterPoint() : nullptr;
}

void ItemsSelector::Update() {
  // The pointer's transform serves only as a sign that the user interface exists; the ray does not
  // use its position.
  if (!canSelect || !pointerTransform) return;
  Engine::Camera* camera = playerCamera.Get();
  if (!camera) return;
  const Engine::Transform& eye = camera->transform();
  lastHit = Engine::RaycastHit{};
  const bool hit = Engine::Physics::Raycast(eye.Position(), eye.Forward(), lastHit, distanceToSelect, layersToCheck);
  // Cleared again after a miss, so lastHit holds data only for a real hit.
  if (!hit) lastHit = Engine::RaycastHit{};
  if (debugMode && lastHit.collider) Engine::Debug::Log("Hitting " + lastHit.collider->gameObject().Name());
  if (hit && lastHit.gameObject) {
    if (auto* selectable = lastHit.gameObject->GetComponent<Interaction::ISelectable>()) {
      SelectItem(selectable);
      return;
    }
  }
  UnselectItem();
}

void ItemsSelector::SelectItem(Interaction::ISelectable* selectable) {
  if (!selectable) {
    UnselectItem();
    return;
  }
  // The name is looked up only while it is empty, so an item normally needs this once and not on
  // every frame it is looked at.
  if (selectable->LocalizedName().empty() && localizationService)
    selectable->SetLocalizedName(localizationService->GetLocalizedText(selectable->ItemName()));
  // The previous item is left before the new one is entered, so Unselect and its event precede
  // Select. For the same item this is skipped, but Select and OnItemSelected still repeat on each
  // update.
  if (selectable != itemSelected.Get()) UnselectItem();
  // An item disabled while selected loses its selection here; one without an interactable can
  // still be selected.
  if (Interaction::IInteractable* interactable = selectable->Interactable(); interactable && !interactable->Enabled()) {
    UnselectItem();
    return;
  }
  itemSelected = selectable;
  selectable->Select();
  OnItemSelected.Raise();
}

void ItemsSelector::UnselectItem() {
  Interaction::ISelectable* selected = itemSelected.Get();
  if (!selected) {
    itemSelected = nullptr;
    return;
  }
  selected->Unselect();
  // Cleared before the event, so its listeners already find nothing selected.
  itemSelected = nullptr;
  OnItemUnselected.Raise();
}

void ItemsSelector::Stop() {
  // Switched off first, so no later Update selects again.
  canSelect = false;
  UnselectItem();
}

void ItemsSelector::Reflect(Engine::TypeBuilder<ItemsSelector>& t) {
  t.Field("playerCamera", &ItemsSelector::playerCamera)
      .Field("distanceToSelect", &ItemsSelector::distanceToSelect)
      .Field("layersToCheck", &ItemsSelector::layersToCheck)
      .Field("debugMode", &ItemsSelector::debugMode);
}

BRASK_REGISTER_COMPONENT(ItemsSelector);

}  // namespace Orvalis::Game::Player
