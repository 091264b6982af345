/*
 * Runs an object's action when its on-screen button is pressed. The base class listens to the
 * button's show and hide from Awake and keeps a press listener only in between, which calls the
 * virtual OnClickButton; the derived classes override that to craft, explode, interact, empty an
 * item or wait for a video's reward. A derived class with its own Awake has to call the base one,
 * or its button is never listened to. Collaborators come from Inject, Awake or Start, and the
 * tasks a press starts are not awaited.
 */
#include "responses/buttons/ActionButtonResponses.h"

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/ISelectable.h"
#include "interaction/Interactable.h"
#include "interaction/items/Crafteable.h"
#include "interaction/items/IFillable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/ItemDataAsset.h"
#include "interaction/weapons/IExplodable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsCrafter.h"
#include "player/hands/IItemsGrabber.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "responses/buttons/ContextualButtons.h"

namespace Orvalis::Game::Interaction {

void ActionButtonResponse::Awake() {
  ShowUIButtonOnSelect* shown = button.Get();
  // Without an authored button nothing is subscribed and OnClickButton is never reached through
  // this path.
  if (!shown) return;
  onShow = shown->OnShowView.Add([this] {
    // The button is fetched again from its reference at show time instead of capturing the pointer
    // found in Awake.
    if (ShowUIButtonOnSelect* b = button.Get()) onClick = b->OnClickView.Add([this] { OnClickButton(); });
  });
  // Dropping the press listener on hide leaves onShow in place, so the next show makes a fresh
  // one.
  onHide = shown->OnHideView.Add([this] { onClick.Reset(); });
}

void ActionButtonResponse::Reflect(Engine::TypeBuilder<ActionButtonResponse>& t) {
  t.Field("button", &ActionButtonResponse::button);
}

BRASK_REGISTER_COMPONENT(ActionButtonResponse);

// ---- Craft -----------------------------------------------------------------------------------

void ActionButtonCraftResponse::Awake() {
  grabbable = GetComponent<IGrabbable>();
  ActionButtonResponse::Awake();
}

void ActionButtonCraftResponse::Inject(Engine::Resolver& r) {
  // The three hand services belong to the player and are plain pointers that may be null;
  // OnClickButton checks them at each press.
  auto& player = r.Resolve<Player::IPlayer>();
  itemsCrafter = player.ItemsCrafter();
  itemsSelector = player.ItemsSelector();
  itemsGrabber = player.ItemsGrabber();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void ActionButtonCraftResponse::OnClickButton() {
  if (!itemsCrafter || !itemsSelector || !itemsGrabber) return;
  ISelectable* selected = itemsSelector->ItemSelected();
  // Nothing selected, or a selected thing that can't be grabbed, ends the press before anything is
  // crafted.
  IGrabbable* other = selected ? selected->Grabbable() : nullptr;
  if (!other || !other->ItemTransform()) return;
  // Read before OnCraft, so the place doesn't depend on what crafting does to the selected item.
  const glm::vec3 place = other->ItemTransform()->Position();
  IGrabbable* result = itemsCrafter->OnCraft(itemsGrabber->CurrentItem(), other);
  // No result means the two items gave nothing. When the result is this very object, it is neither
  // moved, switched on nor grabbed here, and OnCraftItem isn't called.
  if (!result || result == grabbable || !result->ItemTransform()) return;
  Engine::Transform& item = *result->ItemTransform();
  // Placed before it is switched on, so the result first appears where the selected item was and
  // the grab starts from there.
  item.SetPosition(place);
  item.gameObject().SetActive(true);
  itemsGrabber->GrabItem(result, ctProvider->GetToken()).Forget();
  // Runs without waiting for the grab to finish, and only for results that carry a Crafteable.
  if (auto* crafteable = item.gameObject().GetComponent<Crafteable>()) crafteable->OnCraftItem();
}

void ActionButtonCraftResponse::Reflect(Engine::TypeBuilder<ActionButtonCraftResponse>& t) { t.Base<ActionButtonResponse>(); }

BRASK_REGISTER_COMPONENT(ActionButtonCraftResponse);

// ---- Explode ---------------------------------------------------------------------------------

void ActionButtonExplodeResponse::Awake() {
  grabbable = GetComponent<IGrabbable>();
  ActionButtonResponse::Awake();
}

void ActionButtonExplodeResponse::OnClickButton() {
  if (!grabbable || !grabbable->ItemTransform()) return;
  // The component is looked up on the item's own object at the press; an item without an
  // IExplodable ignores it.
  if (auto* explodable = grabbable->ItemTransform()->gameObject().GetComponent<IExplodable>()) explodable->Explode();
}

void ActionButtonExplodeResponse::Reflect(Engine::TypeBuilder<ActionButtonExplodeResponse>& t) {
  t.Base<ActionButtonResponse>();
}

BRASK_REGISTER_COMPONENT(ActionButtonExplodeResponse);

// ---- Interact --------------------------------------------------------------------------------

void ActionButtonInteractResponse::Inject(Engine::Resolver& r) { ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>(); }

void ActionButtonInteractResponse::OnClickButton() {
  // The interactable is authored separately from the button, so it can sit on another object. Its
  // task is let go: the press returns without waiting for the interaction to end.
  if (Interactable* target = interactable.Get()) target->Interact(ctProvider->GetToken()).Forget();
}

void ActionButtonInteractResponse::Reflect(Engine::TypeBuilder<ActionButtonInteractResponse>& t) {
  t.Base<ActionButtonResponse>().Field("interactable", &ActionButtonInteractResponse::interactable);
}

BRASK_REGISTER_COMPONENT(ActionButtonInteractResponse);

// ---- Unfill ----------------------------------------------------------------------------------

void ActionButtonUnFillResponse::Inject(Engine::Resolver& r) { itemsFacade = r.TryResolve<Scene::Spawn::IItemsFacade>(); }

void ActionButtonUnFillResponse::Start() {
  // The facade is resolved with TryResolve and can be null where none is bound; the button then
  // still works but its press does nothing.
  if (!itemsFacade || !fillableAsset) return;
  // Looked up once by the asset's name and cached as a pointer, so an item that only becomes
  // available after this start isn't picked up by later presses.
  Engine::GameObject* item = itemsFacade->GetGameplayItem(fillableAsset->Name(), false, false);
  fillable = item ? item->GetComponent<IFillable>() : nullptr;
}

void ActionButtonUnFillResponse::OnClickButton() {
  if (fillable) fillable->UnFill();
}

void ActionButtonUnFillResponse::Reflect(Engine::TypeBuilder<ActionButtonUnFillResponse>& t) {
  t.Base<ActionButtonResponse>().Field("fillableAsset", &ActionButtonUnFillResponse::fillableAsset);
}

BRASK_REGISTER_COMPONENT(ActionButtonUnFillResponse);

// ---- Rewarded video --------------------------------------------------------------------------

void ActionButtonRewardedVideoResponse::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void ActionButtonRewardedVideoResponse::OnClickButton() {
  // Only the rewarded-video kind of button has the event needed here; with another kind, or no
  // button, the press is ignored.
  auto* video = dynamic_cast<ShowRewardedVideoButtonOnSelect*>(button.Get());
  if (!video) return;
  // Assigned to the one member, so a new press takes the place of a listener left by an earlier
  // video. Two presses followed by one reward therefore achieve the event once.
  onVideoShown = video->OnRewardedVideoShown.Add([this] {
    // Stops listening at the first reward, so a later video needs its own press to achieve the
    // event.
    onVideoShown.Reset();
    checkableEventsProvider->GetCheckableEvent(achieveEventOnRewardedVideoShown)->Achieve();
  });
}

void ActionButtonRewardedVideoResponse::Reflect(Engine::TypeBuilder<ActionButtonRewardedVideoResponse>& t) {
  t.Base<ActionButtonResponse>().Field("achieveEventOnRewardedVideoShown",
                                       &ActionButtonRewardedVideoResponse::achieveEventOnRewardedVideoShown);
}

BRASK_REGISTER_COMPONENT(ActionButtonRewardedVideoResponse);

}  // namespace Orvalis::Game::Interaction
