/*
 * Runs the hint button for a selected object and for the item in the player's hands, both through
 * the scheme's hint view. For a selected object, selection refreshes the hint, and a press shows
 * it and refreshes the icon. For the carried item, grab, drop and condition events lead to
 * ShowButton or HideButton, which read the hands' current item afresh, and a press goes through
 * UnlockHint to the hint record and the message view. Both need Inject before StartStep or any
 * event, since the injected pointers are used without a check.
 */
#include "responses/buttons/HintButtons.h"

#include "core/checkable_events/ICheckableEvent.h"
#include "core/data/HintSaveData.h"
#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/ILocalizationService.h"
#include "hints/IHintsManager.h"
#include "hints/IInteractableHint.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Game::Interaction {

// ---- On a selected object --------------------------------------------------------------------

void ShowHintButtonOnSelect::Inject(Engine::Resolver& r) {
  ShowUIButtonOnSelect::Inject(r);
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

// Either lookup may find nothing. Without a hint component DoOnSelect never shows the button;
// without a manager UpdateIcon leaves the icon as it is.
void ShowHintButtonOnSelect::StartStep() {
  hint = GetComponent<Hints::IInteractableHint>();
  hintsManager = Engine::Runtime::Current().FindObjectOfType<Hints::IHintsManager>();
}

Input::IGameInputView* ShowHintButtonOnSelect::ButtonView() const {
  auto* scheme = gameInput->GameInputController();
  return scheme ? scheme->HintInputView() : nullptr;
}

Engine::Task<> ShowHintButtonOnSelect::DoOnSelect(Engine::CancellationToken token) {
  // UpdateHint is called on every selection, and a false result means no button this time. It runs
  // before UpdateIcon, which reads LastHint.
  if (!hint || !hint->UpdateHint()) return Engine::Task<>::CompletedTask();
  ShowButtonView(token);
  UpdateIcon();
  Connect();
  OnShowView.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> ShowHintButtonOnSelect::DoOnUnselect(Engine::CancellationToken token) {
  Engine::Debug::Log("UnSelect Hint Interactable " + gameObject().Name());
  HideButtonView(token);
  Disconnect();
  OnHideView.Raise();
  return Engine::Task<>::CompletedTask();
}

// The base raises OnClickView and may un-select the object first, so LastHint is read only after
// those handlers have run. The view is not hidden here, although OnHideView is raised.
void ShowHintButtonOnSelect::ClickView() {
  ShowUIButtonOnSelect::ClickView();
  OnHideView.Raise();
  if (!hint || !hint->LastHint()) return;
  hint->ShowHint(ctProvider->GetToken());
  // Read again after ShowHint, so that a change in hasBeenShown is reflected on the button at
  // once.
  UpdateIcon();
}

void ShowHintButtonOnSelect::UpdateIcon() {
  const Hints::HintInfo* current = hint ? hint->LastHint() : nullptr;
  Input::IGameInputView* view = ButtonView();
  if (!current || !view || !hintsManager) return;
  // A hint with hasBeenShown false gets the manager's VideoIcon, one with true gets HintIcon.
  view->ChangeIcon(current->hasBeenShown ? hintsManager->HintIcon().Name() : hintsManager->VideoIcon().Name());
}

void ShowHintButtonOnSelect::Reflect(Engine::TypeBuilder<ShowHintButtonOnSelect>& t) { t.Base<ShowUIButtonOnSelect>(); }

BRASK_REGISTER_COMPONENT(ShowHintButtonOnSelect);

// ---- For the carried item --------------------------------------------------------------------

void ShowHintButtonOnPlayerGrabDrop::Inject(Engine::Resolver& r) {
  hintsMediator = &r.Resolve<Data::IHintsMediator>();
  localizationService = &r.Resolve<ILocalizationService>();
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  gameInput = &r.Resolve<Input::IGameInputControllerManager>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
  checkableAssetEventsProvider = &r.Resolve<AssetEventsProvider>();
}

void ShowHintButtonOnPlayerGrabDrop::StartStep() {
  // The base step subscribes OnGrab and OnDrop to the hands; without it only condition changes
  // would move the button.
  ShowUIButtonOnPlayerGrabDrop::StartStep();
  // Empty references are skipped: with three entries of which one is empty, two subscriptions are
  // added. Each of them leads to a test of the whole list, not just of the condition that changed.
  for (const auto& ref : conditions)
    if (Views::ShowViewCondition* condition = ref.Get())
      conditionWatch += condition->OnConditionsDirtyEvent.Add([this] { OnConditionsDirty(); });
}

Input::IGameInputView* ShowHintButtonOnPlayerGrabDrop::ButtonView() const {
  auto* scheme = gameInput->GameInputController();
  return scheme ? scheme->HintInputView() : nullptr;
}

// Asks the hands each time instead of remembering the grabbed item, so a press or a condition
// change cannot act on an item already put down. Null means no hands or nothing held.
IGrabbable* ShowHintButtonOnPlayerGrabDrop::CarriedItem() const {
  Player::IItemsGrabber* hands = grabber.Get();
  return hands ? hands->CurrentItem() : nullptr;
}

// A missing record, a missing entry and an entry of another type all count as locked. Callers
// check that ItemData is not null first.
bool ShowHintButtonOnPlayerGrabDrop::DescriptionUnlocked(IGrabbable& item) const {
  auto* record = hintsMediator->SaveLoad();
  auto* info = record ? dynamic_cast<Data::HintSaveItemData*>(record->GetItem(item.ItemData())) : nullptr;
  return info && info->info.dscUnlocked;
}

// The item passed by the event is ignored, so the hands must already report it as their current
// item when they raise the event.
void ShowHintButtonOnPlayerGrabDrop::OnGrab(IGrabbable*) { ShowButton(CarriedItem()); }

void ShowHintButtonOnPlayerGrabDrop::OnDrop() { HideButton(); }

void ShowHintButtonOnPlayerGrabDrop::OnConditionsDirty() {
  if (MetAllConditions()) ShowButton(CarriedItem());
  else HideButton();
}

void ShowHintButtonOnPlayerGrabDrop::ShowButton(IGrabbable* item) {
  // The item and its data are checked before the description is read. An item with an empty
  // description gets no button, whatever the conditions say.
  if (!item || !item->ItemData() || item->ItemData()->Description().empty() || !MetAllConditions()) return;
  Input::IGameInputView* view = ButtonView();
  if (view) view->Show(ctProvider->GetToken()).Forget();
  // Called even with a null view, which drops any earlier connection instead of leaving it on an
  // old view.
  link.Connect(view, [this] { ClickView(); });
  // An item whose description is already unlocked gets icon; one still locked gets videoIcon.
  if (view) view->ChangeIcon(DescriptionUnlocked(*item) ? icon.Name() : videoIcon.Name());
  OnShowView.Raise();
  // The event is optional: an empty name skips it. Achieve passes the item's data along, and
  // HideButton later marks the same event with Fail.
  if (!hintItemButtonActiveEventName.empty())
    checkableAssetEventsProvider->GetCheckableEvent(hintItemButtonActiveEventName)->Achieve(item->ItemData());
}

void ShowHintButtonOnPlayerGrabDrop::HideButton() {
  // Done first and whatever the conditions are, so presses stop reaching ClickView as soon as
  // hiding starts.
  link.Disconnect();
  if (MetAllConditions()) {
    if (Input::IGameInputView* view = ButtonView()) view->Hide(ctProvider->GetToken()).Forget();
    OnHideView.Raise();
  }
  if (!hintItemButtonActiveEventName.empty())
    checkableAssetEventsProvider->GetCheckableEvent(hintItemButtonActiveEventName)->Fail();
}

void ShowHintButtonOnPlayerGrabDrop::ClickView() {
  OnClickView.Raise();
  OnHideView.Raise();
  // Checked after the two events, since a handler may have made the player drop the item; nothing
  // is unlocked then.
  if (CarriedItem()) UnlockHint();
}

void ShowHintButtonOnPlayerGrabDrop::UnlockHint() {
  IGrabbable* item = CarriedItem();
  if (!item || !item->ItemData()) return;
  // The record is written only while the description is locked, so a second press just shows the
  // text again. Without a record the message still appears.
  if (!DescriptionUnlocked(*item))
    if (auto* record = hintsMediator->SaveLoad()) record->UnlockItemDescription(item->ItemData());
  // The item's description is a localization key, turned into text here. When the canvas has no
  // message view, the unlock and the icon change still take place.
  if (auto* message = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews()))
    message->ShowMessage(localizationService->GetLocalizedText(item->ItemData()->Description()), 12.0f,
                         ctProvider->GetToken(), hintTextColor)
        .Forget();
  // Matches the icon that ShowButton picks for an unlocked description, without waiting for the
  // next grab.
  if (Input::IGameInputView* view = ButtonView()) view->ChangeIcon(icon.Name());
}

void ShowHintButtonOnPlayerGrabDrop::Reflect(Engine::TypeBuilder<ShowHintButtonOnPlayerGrabDrop>& t) {
  t.Base<ShowUIButtonOnPlayerGrabDrop>()
      .Field("videoIcon", &ShowHintButtonOnPlayerGrabDrop::videoIcon)
      .Field("hintItemButtonActiveEventName", &ShowHintButtonOnPlayerGrabDrop::hintItemButtonActiveEventName)
      .Field("hintTextColor", &ShowHintButtonOnPlayerGrabDrop::hintTextColor);
}

BRASK_REGISTER_COMPONENT(ShowHintButtonOnPlayerGrabDrop);

}  // namespace Orvalis::Game::Interaction
