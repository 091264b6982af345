/*
 * Answers the player's catch, grab, drop and selection events by showing or hiding the matching
 * controls and by setting the interactor's current targets. Init subscribes to the player and its
 * parts, and the handlers then use ct, the latest token Init was given. Selecting is the one
 * handler that waits between steps, so it checks its state again before it goes on.
 * HideItemInfoView is the entry for PlayerInputController, which calls it before an interaction
 * starts.
 */
#include "input/PlayerInteractionInputController.h"

#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Sprite.h"
#include "player/hands/IItemsGrabber.h"
#include "player/hands/IItemsInteractor.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Input {

void PlayerInteractionInputController::Inject(Engine::Resolver& resolver) {
  gameInputControllerManager = &resolver.Resolve<IGameInputControllerManager>();
}

// The token is stored before the early return, because the handlers read ct when they fire and
// need the new life's token even when the player stays the same. A null player also replaces the
// token and leaves the earlier player and handlers in place.
void PlayerInteractionInputController::Init(Player::IPlayer* newPlayer, Engine::CancellationToken token) {
  ct = token;
  if (!newPlayer || newPlayer == player) return;
  // The former player's handlers go first; otherwise the events of both players would drive the
  // same controls.
  handlers.Clear();
  player = newPlayer;
  handlers += player->OnCatched.Add([this] { HideControls(); });
  // The grabber and the selector have to exist by now: a part missing here gets no handlers, and
  // another Init with the same player does not add them.
  if (Player::IItemsGrabber* grabber = player->ItemsGrabber()) {
    handlers += grabber->OnItemDropped.Add([this] { DoOnItemDropped(); });
    handlers += grabber->OnItemGrabbed.Add([this](Interaction::IGrabbable* item) { DoOnItemGrabbed(item); });
  }
  if (Player::IItemsSelector* selector = player->ItemsSelector()) {
    handlers += selector->OnItemSelected.Add([this] { DoOnItemSelected().Forget(); });
    handlers += selector->OnItemUnselected.Add([this] { DoOnItemUnselected(); });
  }
}

// The caller resumes when the interaction controls are hidden; the name may still be on its way
// out.
Engine::Task<> PlayerInteractionInputController::HideItemInfoView(Engine::CancellationToken token) {
  co_await gameInputControllerManager->HideInteractionControlsView(token);
  gameInputControllerManager->HideItemInfoView(token).Forget();
}

// Stops the movement itself and does not rely on the hidden control to send an end event.
void PlayerInteractionInputController::HideControls() {
  if (Player::IPlayerMovement* movement = player->PlayerMovement()) movement->StopMovement();
  gameInputControllerManager->HideControlsView(ct).Forget();
}

// An item that cannot be dropped brings up no drop button, so the player is not offered an action
// the item refuses.
void PlayerInteractionInputController::DoOnItemGrabbed(Interaction::IGrabbable* item) {
  if (!item || !item->CanDrop()) return;
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (IGameInputView* drop = scheme ? scheme->DropItemInputView() : nullptr) drop->Show(ct).Forget();
}

void PlayerInteractionInputController::DoOnItemDropped() {
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  if (IGameInputView* drop = scheme ? scheme->DropItemInputView() : nullptr) drop->Hide(ct).Forget();
  if (Player::IItemsSelector* selector = player->ItemsSelector()) selector->UnselectItem();
}

// Both targets are cleared before the views start to hide, so the interactor keeps no old target
// while they are still visible.
void PlayerInteractionInputController::DoOnItemUnselected() {
  if (Player::IItemsInteractor* interactor = player->ItemsInteractor()) {
    interactor->SetCurrentInteractable(nullptr);
    interactor->SetCurrentGrabbable(nullptr);
  }
  gameInputControllerManager->HideInteractionControlsView(ct).Forget();
  gameInputControllerManager->HideItemInfoView(ct).Forget();
}

// Ends in one of three ways: an object without an interactable shows its name only, one with an
// interactable shows its name and then the button, and a grabbable one shows nothing while the
// held item cannot be dropped.
Engine::Task<> PlayerInteractionInputController::DoOnItemSelected() {
  Player::IItemsInteractor* interactor = player->ItemsInteractor();
  Player::IItemsSelector* selector = player->ItemsSelector();
  if (!interactor || !selector) co_return;
  if (interactor->Grabbing() || interactor->Dropping()) co_return;
  // Held as a Ref so that an object destroyed during the wait below reads as null.
  Engine::Ref<Interaction::ISelectable> selected = selector->ItemSelected();
  if (!selected) co_return;
  // Set even when it is null, so the interactable of the previous selection does not linger.
  interactor->SetCurrentInteractable(selected->Interactable());
  const Engine::CancellationToken token = ct;
  if (!selected->Interactable()) {
    co_await gameInputControllerManager->ShowItemInfoView(selected->LocalizedName(), token);
    co_return;
  }
  Player::IItemsGrabber* grabber = player->ItemsGrabber();
  Interaction::IGrabbable* held = grabber ? grabber->CurrentItem() : nullptr;
  // With a held item whose CanDrop is false, a second grabbable gets neither name nor button, as
  // the hands cannot be emptied for it. With empty hands, or a droppable item held, the selection
  // goes on.
  if (selected->Grabbable() && held && !held->CanDrop()) co_return;
  co_await gameInputControllerManager->ShowItemInfoView(selected->LocalizedName(), token);
  // The object may be gone or nothing may be selected any more after the wait. Going on would
  // bring back the target and the button that DoOnItemUnselected has just removed.
  if (IsDestroyed() || !selected || !selector->ItemSelected()) co_return;
  interactor->SetCurrentGrabbable(selected->Grabbable());
  IGameInputController* scheme = gameInputControllerManager->GameInputController();
  // The icon is changed before the controls are shown, so the button does not appear with the icon
  // of the object selected before.
  if (IGameInputView* button = scheme ? scheme->InteractInputView() : nullptr) {
    Engine::Sprite* icon = selected->InteractIcon();
    button->ChangeIcon(icon && !icon->IsEmpty() ? icon->Name() : interactionDefaultIcon.Name());
  }
  co_await gameInputControllerManager->ShowInteractionControlsView(token);
}

void PlayerInteractionInputController::Reflect(Engine::TypeBuilder<PlayerInteractionInputController>& t) {
  t.Field("interactionDefaultIcon", &PlayerInteractionInputController::interactionDefaultIcon);
}

BRASK_REGISTER_COMPONENT(PlayerInteractionInputController);

}  // namespace Orvalis::Game::Input
