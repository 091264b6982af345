/*
 * Shows, hides and answers the action, rewarded-video and trap buttons of the current control
 * scheme. Apart from the trap button, a select or grab tests the conditions, shows the view,
 * connects ClickView to its presses and raises OnShowView; the end of the trigger hides the view,
 * disconnects and raises OnHideView. The classes differ mainly in the view their ButtonView
 * returns and in what a press does, while the base classes do the showing and connecting. The
 * rewarded-video buttons also hold a subscription to the ad result between a press and its
 * outcome.
 */
#include "responses/buttons/ContextualButtons.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "flow/services/ads/IAdsService.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsSelector.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Interaction {

namespace {

// Gives null both for a null manager and for a manager without a current controller, so callers
// need one check before they ask for a view.
Input::IGameInputController* Scheme(Input::IGameInputControllerManager* input) {
  return input ? input->GameInputController() : nullptr;
}

}  // namespace

// ---- Action button on a selected object ------------------------------------------------------

void ShowActionButtonOnSelect::Inject(Engine::Resolver& r) {
  ShowUIButtonOnSelect::Inject(r);
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

// The base's ShowButtonView, HideButtonView and Connect all reach the view through this override.
// It is looked up on each call and not stored, so a change of scheme is picked up by the next
// call; null turns showing and hiding into no-ops.
Input::IGameInputView* ShowActionButtonOnSelect::ButtonView() const {
  auto* scheme = Scheme(gameInput);
  return scheme ? scheme->ActionButtonInputView() : nullptr;
}

Engine::Task<> ShowActionButtonOnSelect::DoOnSelect(Engine::CancellationToken token) {
  // Unmet conditions leave the view untouched and raise no OnShowView, yet the select step still
  // counts as completed.
  if (!MetAllConditions()) return Engine::Task<>::CompletedTask();
  ShowButtonView(token);
  Connect();
  if (Input::IGameInputView* view = ButtonView()) {
    // The label and icon are set on every selection because the view belongs to the scheme, not to
    // this object, and may still carry another object's text.
    view->ChangeText(localizationService->GetLocalizedText(actionName));
    view->ChangeIcon(icon.Name());
  }
  OnShowView.Raise();
  return Engine::Task<>::CompletedTask();
}

// Conditions are not tested here, so the button goes away even if they stopped holding during the
// selection. OnHideView is raised also when DoOnSelect had returned early and shown nothing.
Engine::Task<> ShowActionButtonOnSelect::DoOnUnselect(Engine::CancellationToken token) {
  HideButtonView(token);
  Disconnect();
  OnHideView.Raise();
  return Engine::Task<>::CompletedTask();
}

void ShowActionButtonOnSelect::ClickView() {
  ShowUIButtonOnSelect::ClickView();
  // Hides the button directly, so it disappears after a press even when
  // forceUnSelectAfterClickButton is off and the object stays selected. No selection token reaches
  // a press, hence the one from ctProvider.
  DoOnUnselect(ctProvider->GetToken()).Forget();
  Engine::Debug::Log("On CLick action button!");
}

void ShowActionButtonOnSelect::Reflect(Engine::TypeBuilder<ShowActionButtonOnSelect>& t) { t.Base<ShowUIButtonOnSelect>(); }

BRASK_REGISTER_COMPONENT(ShowActionButtonOnSelect);

// ---- Action button of a carried item ---------------------------------------------------------

Input::IGameInputView* ShowActionButtonOnGrabDrop::ButtonView() const {
  auto* scheme = Scheme(gameInput);
  return scheme ? scheme->ActionButtonInputView() : nullptr;
}

// Reached from grab, show and update, so it can run many times for one carried item; each run with
// met conditions raises OnShowView again.
void ShowActionButtonOnGrabDrop::ShowIfMet() {
  if (!MetAllConditions()) return;
  ShowButtonView();
  // Keeps a live connection across repeated updates instead of replacing it each time.
  if (!Connected()) Connect();
  // An empty actionName leaves the present text alone, so a label set through UpdateText survives
  // the next update.
  if (!actionName.empty()) UpdateText(localizationService->GetLocalizedText(actionName));
  if (Input::IGameInputView* view = ButtonView()) view->ChangeIcon(icon.Name());
  OnShowView.Raise();
}

// Has no check for whether the button was up: each call raises OnHideView, so listeners must
// accept it more than once in a row.
void ShowActionButtonOnGrabDrop::HideAndDisconnect() {
  HideButtonView();
  Disconnect();
  OnHideView.Raise();
}

void ShowActionButtonOnGrabDrop::DoOnDrop() {
  Engine::Debug::Log("UnSelect Hint Interactable " + gameObject().Name());
  HideAndDisconnect();
}

void ShowActionButtonOnGrabDrop::DoOnHide() { HideAndDisconnect(); }

// Brings the button in line with the conditions as they are now. The else branch is needed because
// ShowIfMet merely returns when they are unmet and would leave a shown button up.
void ShowActionButtonOnGrabDrop::DoOnUpdate() {
  if (MetAllConditions()) ShowIfMet();
  else HideAndDisconnect();
}

void ShowActionButtonOnGrabDrop::ClickView() {
  OnClickView.Raise();
  // Only the event is raised: the view is neither hidden nor disconnected, so the next press
  // arrives here again.
  OnHideView.Raise();
  OnActionButtonClicked.Raise();
}

// Takes text that is ready to display; ShowIfMet localizes actionName before passing it in.
void ShowActionButtonOnGrabDrop::UpdateText(const std::string& text) {
  if (Input::IGameInputView* view = ButtonView()) view->ChangeText(text);
}

void ShowActionButtonOnGrabDrop::SetButtonIsInteractable(bool value) {
  if (Input::IGameInputView* view = ButtonView()) view->CanInteract(value);
}

void ShowActionButtonOnGrabDrop::Reflect(Engine::TypeBuilder<ShowActionButtonOnGrabDrop>& t) { t.Base<ShowUIButtonOnGrabDrop>(); }

BRASK_REGISTER_COMPONENT(ShowActionButtonOnGrabDrop);

// ---- Rewarded-video button on a selected object ----------------------------------------------

void ShowRewardedVideoButtonOnSelect::Inject(Engine::Resolver& r) {
  // The base call fills gameInput and localizationService, which ButtonView and DoOnSelect read.
  ShowUIButtonOnSelect::Inject(r);
  adsService = &r.Resolve<Monetization::Ads::IAdsService>();
  player = &r.Resolve<Player::IPlayer>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

Input::IGameInputView* ShowRewardedVideoButtonOnSelect::ButtonView() const {
  auto* scheme = Scheme(gameInput);
  return scheme ? scheme->RewardedVideoAdView() : nullptr;
}

// The selection's own token is ignored; the show runs on the provider's token, as does the hide in
// DoOnUnselect.
Engine::Task<> ShowRewardedVideoButtonOnSelect::DoOnSelect(Engine::CancellationToken) {
  if (!MetAllConditions()) return Engine::Task<>::CompletedTask();
  ShowButtonView(ctProvider->GetToken());
  Connect();
  if (Input::IGameInputView* view = ButtonView()) {
    // Readiness is sampled once per selection. A video that becomes ready later does not enable
    // the button here until the next select, and ClickView asks again for itself.
    view->CanInteract(adsService->RewardedVideoReady());
    view->ChangeText(localizationService->GetLocalizedText(actionName));
  }
  OnShowView.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> ShowRewardedVideoButtonOnSelect::DoOnUnselect(Engine::CancellationToken) {
  Engine::Debug::Log("UnSelect rewarded video interactable = " + gameObject().Name());
  HideButtonView(ctProvider->GetToken());
  Disconnect();
  OnHideView.Raise();
  return Engine::Task<>::CompletedTask();
}

// The base raises OnClickView and may un-select the object before the ad is asked for, so handlers
// of both run ahead of the video.
void ShowRewardedVideoButtonOnSelect::ClickView() {
  ShowUIButtonOnSelect::ClickView();
  OnHideView.Raise();
  Engine::Debug::Log("On CLick rewarded video button!");
  if (adsService->RewardedVideoReady()) {
    // Subscribes before the ad is started, so a result raised during ShowRewardedAd itself is
    // still heard.
    videoResult = adsService->RewardedAdResult.Add([this](bool completed) { OnRVFinished(completed); });
    adsService->ShowRewardedAd("ActionButton");
  } else {
    // No listener is added on this path, so such a press does not by itself lead to
    // OnRewardedVideoShown.
    adsService->TryShowRewarded("ActionButton");
  }
}

void ShowRewardedVideoButtonOnSelect::OnRVFinished(bool completed) {
  // Released before the event below: a handler that starts another video stores a new subscription
  // in videoResult, and a later reset would drop it.
  videoResult.Reset();
  if (!completed) return;
  OnRewardedVideoShown.Raise();
  // Comes after the event, so reward handlers run before the item is un-selected. A video that was
  // not completed returns earlier and leaves the selection as it is.
  if (Player::IItemsSelector* selector = player->ItemsSelector()) selector->UnselectItem();
}

void ShowRewardedVideoButtonOnSelect::Reflect(Engine::TypeBuilder<ShowRewardedVideoButtonOnSelect>& t) { t.Base<ShowUIButtonOnSelect>(); }

BRASK_REGISTER_COMPONENT(ShowRewardedVideoButtonOnSelect);

// ---- Rewarded-video button of a carried item -------------------------------------------------

void ShowRewardedVideoButtonOnGrabDrop::Inject(Engine::Resolver& r) {
  ShowUIButtonOnGrabDrop::Inject(r);
  adsService = &r.Resolve<Monetization::Ads::IAdsService>();
}

Input::IGameInputView* ShowRewardedVideoButtonOnGrabDrop::ButtonView() const {
  auto* scheme = Scheme(gameInput);
  return scheme ? scheme->RewardedVideoAdView() : nullptr;
}

// Sets no label, icon or interactable state, unlike the select variant; it only shows the view and
// connects to it.
void ShowRewardedVideoButtonOnGrabDrop::ShowIfMet() {
  if (!MetAllConditions()) return;
  ShowButtonView();
  Connect();
  OnShowView.Raise();
}

void ShowRewardedVideoButtonOnGrabDrop::HideAndDisconnect() {
  HideButtonView();
  Disconnect();
  OnHideView.Raise();
}

void ShowRewardedVideoButtonOnGrabDrop::DoOnDrop() {
  Engine::Debug::Log("UnSelect Hint Interactable " + gameObject().Name());
  HideAndDisconnect();
}

void ShowRewardedVideoButtonOnGrabDrop::DoOnHide() { HideAndDisconnect(); }

void ShowRewardedVideoButtonOnGrabDrop::DoOnUpdate() {
  // Drops the old connection first, so with met conditions ShowIfMet connects afresh to whichever
  // view the scheme gives now. Otherwise HideAndDisconnect disconnects again, which changes
  // nothing.
  Disconnect();
  if (MetAllConditions()) ShowIfMet();
  else HideAndDisconnect();
}

// Raises OnHideView but leaves the view shown and connected, so the button can be pressed again.
// The result is subscribed to before the ad starts, as in the select variant, but under the
// authored placement name.
void ShowRewardedVideoButtonOnGrabDrop::ClickView() {
  OnClickView.Raise();
  OnHideView.Raise();
  if (adsService->RewardedVideoReady()) {
    videoResult = adsService->RewardedAdResult.Add([this](bool completed) { OnRVFinished(completed); });
    adsService->ShowRewardedAd(adPlacementName);
  } else {
    adsService->TryShowRewarded(adPlacementName);
  }
}

// The item stays in the hands after a reward; only the event is raised, and only for a completed
// video.
void ShowRewardedVideoButtonOnGrabDrop::OnRVFinished(bool completed) {
  videoResult.Reset();
  if (completed) OnRewardedVideoShown.Raise();
}

void ShowRewardedVideoButtonOnGrabDrop::Reflect(Engine::TypeBuilder<ShowRewardedVideoButtonOnGrabDrop>& t) {
  t.Base<ShowUIButtonOnGrabDrop>().Field("adPlacementName", &ShowRewardedVideoButtonOnGrabDrop::adPlacementName);
}

BRASK_REGISTER_COMPONENT(ShowRewardedVideoButtonOnGrabDrop);

// ---- Trap button -----------------------------------------------------------------------------

void ShowTrapInteractableButtonOnInteract::Inject(Engine::Resolver& r) {
  gameInputControllerManager = &r.Resolve<Input::IGameInputControllerManager>();
}

Engine::Task<> ShowTrapInteractableButtonOnInteract::DoOnInteract(Engine::CancellationToken token) {
  auto* scheme = Scheme(gameInputControllerManager);
  Input::IGameInputView* trap = scheme ? scheme->TrapInputView() : nullptr;
  // Without a trap view the task ends at once, so the interaction is not held up.
  if (!trap) co_return;
  Engine::Task<> shown = trap->Show(token);
  co_await shown;
}

BRASK_REGISTER_COMPONENT(ShowTrapInteractableButtonOnInteract);

}  // namespace Orvalis::Game::Interaction
