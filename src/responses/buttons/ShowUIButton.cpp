/*
 * Supplies the plumbing that contextual buttons share: reaching the view, showing and hiding it,
 * and routing its presses to ClickView. Derived classes decide when to show and supply the view;
 * for selected objects and carried items these bases call ButtonView each time they need it. The
 * base for the player's hands only turns grab and drop events into virtual calls and leaves the
 * view to its subclass.
 */
#include "responses/buttons/ShowUIButton.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"

namespace Orvalis::Game::Interaction {

// The old connection goes first, even when view is null. A link connected to one view and then
// given null ends up with Connected() false, rather than still answering the old view.
void ButtonViewLink::Connect(Input::IGameInputView* view, std::function<void()> click) {
  connection.Reset();
  if (view) connection = view->OnActionBegin.Add(std::move(click));
}

// ---- Selected objects ------------------------------------------------------------------------

void ShowUIButtonOnSelect::Inject(Engine::Resolver& r) {
  gameInput = &r.Resolve<Input::IGameInputControllerManager>();
  localizationService = &r.Resolve<ILocalizationService>();
}

void ShowUIButtonOnSelect::ClickView() {
  // Raised before the un-select, so handlers run while this code has not yet touched the
  // selection.
  OnClickView.Raise();
  // Objects without an ISelectable component simply stay as they are.
  if (forceUnSelectAfterClickButton)
    if (ISelectable* selectable = GetComponent<ISelectable>()) selectable->Unselect();
}

// Forget starts the show and returns at once, so callers can connect and raise OnShowView during
// the fade. The caller chooses the token, for example the selection's own or the provider's.
void ShowUIButtonOnSelect::ShowButtonView(Engine::CancellationToken token) const {
  if (Input::IGameInputView* view = ButtonView()) view->Show(token).Forget();
}

void ShowUIButtonOnSelect::HideButtonView(Engine::CancellationToken token) const {
  if (Input::IGameInputView* view = ButtonView()) view->Hide(token).Forget();
}

// ClickView is virtual, so a press reaches the derived button's override. Calling this again
// replaces the connection, so one press is not answered twice.
void ShowUIButtonOnSelect::Connect() { link.Connect(ButtonView(), [this] { ClickView(); }); }

void ShowUIButtonOnSelect::Reflect(Engine::TypeBuilder<ShowUIButtonOnSelect>& t) {
  t.Field("conditions", &ShowUIButtonOnSelect::conditions)
      .Field("actionName", &ShowUIButtonOnSelect::actionName)
      .Field("icon", &ShowUIButtonOnSelect::icon)
      .Field("forceUnSelectAfterClickButton", &ShowUIButtonOnSelect::forceUnSelectAfterClickButton);
}

// ---- Carried items ---------------------------------------------------------------------------

void ShowUIButtonOnGrabDrop::Inject(Engine::Resolver& r) {
  gameInput = &r.Resolve<Input::IGameInputControllerManager>();
  localizationService = &r.Resolve<ILocalizationService>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

// Takes a token from the provider for each call, because grab and drop triggers bring none of
// their own.
void ShowUIButtonOnGrabDrop::ShowButtonView() const {
  if (Input::IGameInputView* view = ButtonView()) view->Show(ctProvider->GetToken()).Forget();
}

void ShowUIButtonOnGrabDrop::HideButtonView() const {
  if (Input::IGameInputView* view = ButtonView()) view->Hide(ctProvider->GetToken()).Forget();
}

void ShowUIButtonOnGrabDrop::Connect() { link.Connect(ButtonView(), [this] { ClickView(); }); }

void ShowUIButtonOnGrabDrop::Reflect(Engine::TypeBuilder<ShowUIButtonOnGrabDrop>& t) {
  t.Field("conditions", &ShowUIButtonOnGrabDrop::conditions)
      .Field("actionName", &ShowUIButtonOnGrabDrop::actionName)
      .Field("icon", &ShowUIButtonOnGrabDrop::icon);
}

// ---- The player's hands ----------------------------------------------------------------------

void ShowUIButtonOnPlayerGrabDrop::StartStep() {
  Player::IItemsGrabber* hands = grabber.Get();
  if (!hands) return;
  // The local pointer hides the member of the same name, so this-> is needed to store the
  // subscription. The lambdas call the virtual methods, which lets a subclass react by overriding
  // OnGrab and OnDrop alone.
  this->hands += hands->OnItemGrabbed.Add([this](IGrabbable* item) { OnGrab(item); });
  this->hands += hands->OnItemDropped.Add([this] { OnDrop(); });
}

// The default only logs, with an empty identifier for a null item. An override need not call it to
// keep the button working.
void ShowUIButtonOnPlayerGrabDrop::OnGrab(IGrabbable* item) {
  Engine::Debug::Log("BASE Try Grab Hint item " + (item ? item->ItemIdentifier() : std::string()));
}

void ShowUIButtonOnPlayerGrabDrop::OnDrop() { Engine::Debug::Log("BASE UnSelect Hint item"); }

void ShowUIButtonOnPlayerGrabDrop::Reflect(Engine::TypeBuilder<ShowUIButtonOnPlayerGrabDrop>& t) {
  t.Field("conditions", &ShowUIButtonOnPlayerGrabDrop::conditions)
      .Field("grabber", &ShowUIButtonOnPlayerGrabDrop::grabber)
      .Field("actionName", &ShowUIButtonOnPlayerGrabDrop::actionName)
      .Field("icon", &ShowUIButtonOnPlayerGrabDrop::icon);
}

}  // namespace Orvalis::Game::Interaction
