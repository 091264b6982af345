/*
 * Small actions that run before a solve-it element's own work and change doors, interactables,
 * checkable events, hints, weapons, containers or scene objects. They mostly find a target through
 * an authored reference, an event name or the items service, test its state, and then act or end
 * without effect. Those that must wait are coroutines; the others work inside the call and return
 * a finished task, so their exceptions come straight out of the call. No state passes from one to
 * another, but the services stored by Inject must be there before DoOnCheat.
 */
#include "hints/solve/consequences/OnCheatConsequences.h"

#include <stdexcept>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/ILocalizationService.h"
#include "hints/IHintsManager.h"
#include "hints/world/HintsManager.h"
#include "interaction/IInteractable.h"
#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"
#include "interaction/items/IFillable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ItemDataAsset.h"
#include "interaction/stations/Progressable.h"
#include "interaction/weapons/IRechargable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "player/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Data::Progression::Cheat {

namespace {

// Gives the game object behind a grabbable, or null when the pointer is null or the implementation
// is not a component, so callers need only one test.
Engine::GameObject* ObjectOf(Game::Interaction::IGrabbable* item) {
  auto* component = dynamic_cast<Engine::Component*>(item);
  return component ? &component->gameObject() : nullptr;
}

// Checks an authored asset before its name is used. The error gives the owner's object and the
// field, for example 'fillableAsset', so the faulty setup can be found in the scene.
const std::string& ItemName(const std::shared_ptr<Scriptables::Items::ItemDataAsset>& asset, const Engine::Component& owner,
                            const char* field) {
  if (!asset) throw std::runtime_error(owner.gameObject().Name() + ": '" + field + "' is not set");
  return asset->Name();
}

}  // namespace

Engine::Task<> OpenDoorOnCheat::DoOnCheat(Engine::CancellationToken token) {
  Engine::GameObject& door = *doorObject;
  auto* openClose = door.GetComponent<Game::Interaction::IOpenClose>();
  auto* interactable = door.GetComponent<Game::Interaction::IInteractable>();
  // A door that is already open is passed over, so the interaction below is used only for opening.
  // A door object lacking either component is passed over too.
  if (!openClose || openClose->IsOpen() || !interactable) co_return;
  co_await interactable->Interact(token);
}

Engine::Task<> CloseDoorOnCheat::DoOnCheat(Engine::CancellationToken) {
  auto* openClose = doorObject->GetComponent<Game::Interaction::IOpenClose>();
  // Closing goes straight to SetClosed and not through the interactable. It is not awaited, so the
  // next consequence can begin before the door has finished closing.
  if (openClose && openClose->IsOpen()) openClose->SetClosed(true, false).Forget();
  return {};
}

Engine::Task<> InteractInteractableOnCheat::DoOnCheat(Engine::CancellationToken token) {
  Game::Interaction::Interactable& target = *interactable;
  // InteractWithoutCondition leaves out the interactable's condition, but the target must still be
  // active in the scene and enabled; otherwise the step goes on without it.
  if (!target.gameObject().ActiveInHierarchy() || !target.Enabled()) co_return;
  co_await target.InteractWithoutCondition(token);
}

void AchieveCheckableEventOnCheat::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

Engine::Task<> AchieveCheckableEventOnCheat::DoOnCheat(Engine::CancellationToken) {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCheatName);
  // With achieveEventJustOnce set, an event already achieved is left alone, so its listeners do
  // not hear it again. Without the flag, Achieve is called on every run, whatever the event's
  // state.
  if (!(achieveEventJustOnce && event->Achieved())) event->Achieve();
  return {};
}

void FailCheckableEventOnCheat::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

Engine::Task<> FailCheckableEventOnCheat::DoOnCheat(Engine::CancellationToken) {
  // Despite the field's name, this is the event to fail.
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCheatName);
  // With failEventJustOnce set, only an event that is achieved now is failed, so a second run does
  // nothing unless it was achieved again in between. Without the flag, Fail is called in either
  // state.
  if (!failEventJustOnce || event->Achieved()) event->Fail();
  return {};
}

void AddHintOnCheat::Inject(Engine::Resolver& resolver) {
  // The hints manager is optional at this point, and DoOnCheat searches for it later if it is
  // null. The localization service has no such fallback.
  hintsManager = resolver.TryResolve<Game::Hints::IHintsManager>();
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
}

Engine::Task<> AddHintOnCheat::DoOnCheat(Engine::CancellationToken) {
  // The hint's text comes from the solve-it item on this same object, so this consequence cannot
  // be put on an element of another kind, such as a puzzle.
  auto* item = GetComponent<ICheatItem>();
  if (!item) throw std::runtime_error(gameObject().Name() + ": no solve-it item on the object");
  // A manager found by the search is kept in the member, so later runs do not search the scene
  // again.
  if (!hintsManager) hintsManager = Engine::FindObjectOfType<Game::Hints::HintsManager>();
  if (!hintsManager) throw std::runtime_error(gameObject().Name() + ": no hints manager");
  const std::string& key = item->TextToDisplay();
  // The manager receives both the key and the text localized at this moment.
  hintsManager->OnShowHint(key, localizationService->GetLocalizedText(key));
  return {};
}

Engine::Task<> AddColorToMaterialOnCheat::DoOnCheat(Engine::CancellationToken) {
  if (auto material = addColorRenderer->SharedMaterial()) (void)material->Color();
  return {};
}

void RechargeWeaponOnCheat::Inject(Engine::Resolver& resolver) {
  itemsFacade = &resolver.Resolve<Game::Scene::Spawn::IItemsFacade>();
}

Engine::Task<> RechargeWeaponOnCheat::DoOnCheat(Engine::CancellationToken) {
  // An unset asset is an error, but a weapon that the service does not return, or that is
  // inactive, just ends the step: there is nothing to recharge.
  Engine::GameObject* weapon = itemsFacade->GetGameplayItem(ItemName(weaponDataAsset, *this, "weaponDataAsset"), false, false);
  if (!weapon || !weapon->ActiveInHierarchy()) return {};
  if (auto* rechargable = weapon->GetComponent<Game::Interaction::Weapons::IRechargable>())
    rechargable->Recharge(bulletPrefab.get(), 3);
  return {};
}

void FillOnCheat::Inject(Engine::Resolver& resolver) {
  itemsFacade = &resolver.Resolve<Game::Scene::Spawn::IItemsFacade>();
}

Engine::Task<> FillOnCheat::DoOnCheat(Engine::CancellationToken) {
  Engine::GameObject* container = itemsFacade->GetGameplayItem(ItemName(fillableAsset, *this, "fillableAsset"), false, false);
  // The member is written on every run, also with null, so a container from an earlier run is
  // never filled by mistake.
  fillable = container ? container->GetComponent<Game::Interaction::IFillable>() : nullptr;
  if (fillable) fillable->Fill(fillEventName);
  return {};
}

void DeleteGrabbableOnCheat::Inject(Engine::Resolver& resolver) {
  itemsController = &resolver.Resolve<Game::Scene::Spawn::IItemsFacade>();
  player = &resolver.Resolve<Game::Player::IPlayer>();
}

// Takes an item out of play by switching its object off; the object is not destroyed. If the
// player is holding it, it is dropped first.
Engine::Task<> DeleteGrabbableOnCheat::DoOnCheat(Engine::CancellationToken token) {
  const std::string& name = ItemName(itemAsset, *this, "itemAsset");
  Engine::GameObject* copy = itemsController->GetGameplayItem(name, true, true);
  // Unlike the recharge and fill steps, this one treats a missing copy as an error.
  if (!copy) throw std::runtime_error(gameObject().Name() + ": the items service holds no copy of " + name);
  auto* grabbable = copy->GetComponent<Game::Interaction::IGrabbable>();
  Engine::GameObject* item = ObjectOf(grabbable);
  if (!item || !item->ActiveInHierarchy()) co_return;
  // The drop below suspends, and the object may be destroyed meanwhile. The reference lets the
  // last line test for that, which the raw pointer could not.
  Engine::Ref<Engine::GameObject> kept(item);
  // The drop has to finish before the object goes inactive, or the hands would still hold an item
  // that is switched off.
  if (player->ItemsGrabber()->CurrentItem() == grabbable) co_await player->ItemsGrabber()->DropItem(token);
  if (kept) kept->SetActive(false);
}

Engine::Task<> CancelProgressableInteractablesOnCheat::DoOnCheat(Engine::CancellationToken) {
  // Goes through the interactables of every station of the progressable and disables them one by
  // one. Empty entries are skipped, and the stations themselves stay as they are.
  for (auto* station : progressable->ProgressableInteractables())
    for (const auto& interactable : station->Interactables())
      if (interactable) interactable->SetEnabled(false);
  return {};
}

void InactiveObjectOnCheat::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Game::Player::IPlayer>();
}

Engine::Task<> InactiveObjectOnCheat::DoOnCheat(Engine::CancellationToken) {
  Engine::GameObject& target = *objectToInactive;
  // This tests the object's own flag and not its state in the hierarchy, so an object under an
  // inactive parent is still switched off and does not appear when the parent is activated.
  if (!target.ActiveSelf()) co_return;
  Game::Player::IItemsGrabber& hands = *player->ItemsGrabber();
  // The authored reference is a game object while the hands hold a grabbable, so the two are
  // compared by object. A different item in the hands stays there.
  if (hands.CarryingItem() && ObjectOf(hands.CurrentItem()) == &target) co_await hands.DropItem();
  // The reference is tested again because the object may have gone during the awaited drop.
  if (objectToInactive) objectToInactive->SetActive(false);
}

Engine::Task<> ActiveObjectOnCheat::DoOnCheat(Engine::CancellationToken) {
  // No state is tested first, since activating an object that is already active leaves it active.
  objectToActive->SetActive(true);
  return {};
}

Engine::Task<> EnableInteractableOnCheat::DoOnCheat(Engine::CancellationToken) {
  // While the object is inactive in the scene its enabled state is not touched, so this step does
  // not prepare an interactable that appears later.
  if (interactable->gameObject().ActiveInHierarchy()) interactable->SetEnabled(true);
  return {};
}

Engine::Task<> DisableInteractableOnCheat::DoOnCheat(Engine::CancellationToken) {
  // The same condition applies as for enabling: an inactive object keeps its enabled state and can
  // still be usable when it is activated later.
  if (interactable->gameObject().ActiveInHierarchy()) interactable->SetEnabled(false);
  return {};
}

// The strings in these Reflect functions tie authored values to members, so renaming one also
// affects the data that was saved under it.
void OpenDoorOnCheat::Reflect(Engine::TypeBuilder<OpenDoorOnCheat>& t) { t.Field("doorObject", &OpenDoorOnCheat::doorObject); }
void CloseDoorOnCheat::Reflect(Engine::TypeBuilder<CloseDoorOnCheat>& t) { t.Field("doorObject", &CloseDoorOnCheat::doorObject); }
void InteractInteractableOnCheat::Reflect(Engine::TypeBuilder<InteractInteractableOnCheat>& t) {
  t.Field("interactable", &InteractInteractableOnCheat::interactable);
}
void AchieveCheckableEventOnCheat::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCheat>& t) {
  t.Field("eventToAchieveOnCheatName", &AchieveCheckableEventOnCheat::eventToAchieveOnCheatName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnCheat::achieveEventJustOnce);
}
void FailCheckableEventOnCheat::Reflect(Engine::TypeBuilder<FailCheckableEventOnCheat>& t) {
  t.Field("eventToAchieveOnCheatName", &FailCheckableEventOnCheat::eventToAchieveOnCheatName)
      .Field("failEventJustOnce", &FailCheckableEventOnCheat::failEventJustOnce);
}
void AddColorToMaterialOnCheat::Reflect(Engine::TypeBuilder<AddColorToMaterialOnCheat>& t) {
  t.Field("addColorRenderer", &AddColorToMaterialOnCheat::addColorRenderer)
      .Field("addColor", &AddColorToMaterialOnCheat::addColor);
}
void RechargeWeaponOnCheat::Reflect(Engine::TypeBuilder<RechargeWeaponOnCheat>& t) {
  t.Field("weaponDataAsset", &RechargeWeaponOnCheat::weaponDataAsset).Field("bulletPrefab", &RechargeWeaponOnCheat::bulletPrefab);
}
void FillOnCheat::Reflect(Engine::TypeBuilder<FillOnCheat>& t) {
  t.Field("fillableAsset", &FillOnCheat::fillableAsset).Field("fillEventName", &FillOnCheat::fillEventName);
}
void DeleteGrabbableOnCheat::Reflect(Engine::TypeBuilder<DeleteGrabbableOnCheat>& t) {
  t.Field("itemAsset", &DeleteGrabbableOnCheat::itemAsset);
}
void CancelProgressableInteractablesOnCheat::Reflect(Engine::TypeBuilder<CancelProgressableInteractablesOnCheat>& t) {
  t.Field("progressable", &CancelProgressableInteractablesOnCheat::progressable);
}
void InactiveObjectOnCheat::Reflect(Engine::TypeBuilder<InactiveObjectOnCheat>& t) {
  t.Field("objectToInactive", &InactiveObjectOnCheat::objectToInactive);
}
void ActiveObjectOnCheat::Reflect(Engine::TypeBuilder<ActiveObjectOnCheat>& t) {
  t.Field("objectToActive", &ActiveObjectOnCheat::objectToActive);
}
void EnableInteractableOnCheat::Reflect(Engine::TypeBuilder<EnableInteractableOnCheat>& t) {
  t.Field("interactable", &EnableInteractableOnCheat::interactable);
}
void DisableInteractableOnCheat::Reflect(Engine::TypeBuilder<DisableInteractableOnCheat>& t) {
  t.Field("interactable", &DisableInteractableOnCheat::interactable);
}

// The consequences defined above are all registered here, and a new one needs its own line.
BRASK_REGISTER_COMPONENT(OpenDoorOnCheat);
BRASK_REGISTER_COMPONENT(CloseDoorOnCheat);
BRASK_REGISTER_COMPONENT(InteractInteractableOnCheat);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnCheat);
BRASK_REGISTER_COMPONENT(FailCheckableEventOnCheat);
BRASK_REGISTER_COMPONENT(AddHintOnCheat);
BRASK_REGISTER_COMPONENT(AddColorToMaterialOnCheat);
BRASK_REGISTER_COMPONENT(RechargeWeaponOnCheat);
BRASK_REGISTER_COMPONENT(FillOnCheat);
BRASK_REGISTER_COMPONENT(DeleteGrabbableOnCheat);
BRASK_REGISTER_COMPONENT(CancelProgressableInteractablesOnCheat);
BRASK_REGISTER_COMPONENT(InactiveObjectOnCheat);
BRASK_REGISTER_COMPONENT(ActiveObjectOnCheat);
BRASK_REGISTER_COMPONENT(EnableInteractableOnCheat);
BRASK_REGISTER_COMPONENT(DisableInteractableOnCheat);

}  // namespace Orvalis::Data::Progression::Cheat
