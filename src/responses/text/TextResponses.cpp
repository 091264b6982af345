/*
 * Turns an interaction into text on the HUD, or into a device keyboard to type on. The message
 * responses share one path: choose a localization key, localize it, fill in its markers where it
 * has some, and hand the text to the one-line view, returning a completed task so that the
 * interaction goes on while the text is still visible. The keyboard response instead stays pending
 * until typing has ended and then raises its event. Inject has to run before DoOnInteract in the
 * message responses, since they dereference the injected pointers directly.
 */
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/HintSaveData.h"
#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "core/views/ICanvasRoot.h"
#include "core/services/ILocalizationService.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/async/FrameScheduler.h"
#include "platform/di/Resolver.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "responses/text/ShowDescriptionHintOnInteract.h"
#include "responses/text/ShowDeviceKeyboardOnInteract.h"
#include "responses/text/ShowModifiableTextByCheckableEventCountAmountOnInteract.h"
#include "responses/text/ShowModifiableTextByCheckableEventCountOnInteract.h"
#include "responses/text/ShowTextModifiableOnInteract.h"
#include "responses/text/ShowTextOnInteract.h"
#include "responses/text/ShowTextOnInteractByItemCondition.h"
#include "responses/text/ShowTextOnInteractWithFontSize.h"
#include "responses/text/TextHelpers.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Game::Interaction {

namespace {

// Asks the provider again on each call, so the count follows events achieved since the last
// interaction. A name listed twice counts twice, which agrees with the callers' comparison against
// the size of the list. Each name must be one the provider has an event for, because the result is
// dereferenced at once.
int CountAchieved(CheckableEvents::ICheckableEventsProvider& provider, const std::vector<std::string>& names) {
  int count = 0;
  for (const std::string& name : names)
    if (provider.GetCheckableEvent(name)->Achieved()) ++count;
  return count;
}

}  // namespace

Engine::Task<> ShowTextOnInteract::DoOnInteract(Engine::CancellationToken token) {
  // The text is localized at the moment of the interaction, so it follows the language in use
  // then.
  ShowOneLineMessage(*canvasRoot, localizationService->GetLocalizedText(text), duration, token);
  return Engine::Task<>::CompletedTask();
}

void ShowTextOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
}

void ShowTextOnInteract::Reflect(Engine::TypeBuilder<ShowTextOnInteract>& t) {
  t.Field("text", &ShowTextOnInteract::text).Names(Engine::NameKind::LocalizationKey)
      .Field("duration", &ShowTextOnInteract::duration);
}

BRASK_REGISTER_COMPONENT(ShowTextOnInteract);

Engine::Task<> ShowTextOnInteractWithFontSize::DoOnInteract(Engine::CancellationToken token) {
  // Calls the view directly because the shared helpers take no font size; the test for a missing
  // view that they make therefore has to be repeated here.
  if (Views::IGameMessageView* view = OneLineMessageView(*canvasRoot))
    view->ShowMessage(localizationService->GetLocalizedText(text), duration, maxFontSize, token, DefaultMessageColour).Forget();
  return Engine::Task<>::CompletedTask();
}

void ShowTextOnInteractWithFontSize::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
}

void ShowTextOnInteractWithFontSize::Reflect(Engine::TypeBuilder<ShowTextOnInteractWithFontSize>& t) {
  t.Field("text", &ShowTextOnInteractWithFontSize::text)
      .Field("duration", &ShowTextOnInteractWithFontSize::duration)
      .Field("maxFontSize", &ShowTextOnInteractWithFontSize::maxFontSize);
}

BRASK_REGISTER_COMPONENT(ShowTextOnInteractWithFontSize);

void ShowTextOnInteractByItemCondition::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
  // The grabber is taken from the player once and kept. It may be null, which DoOnInteract treats
  // like empty hands.
  itemsGrabber = r.Resolve<Player::IPlayer>().ItemsGrabber();
}

Engine::Task<> ShowTextOnInteractByItemCondition::DoOnInteract(Engine::CancellationToken token) {
  // Whatever item is held selects the wrong-item text: its identity is not compared here, so this
  // response suits places where a right item is handled elsewhere. Without a grabber or without an
  // item the other key is used.
  const std::string& key = itemsGrabber && itemsGrabber->CurrentItem() ? responseTextWithWrongItem : responseTextWithoutItem;
  ShowOneLineMessage(*canvasRoot, localizationService->GetLocalizedText(key), token);
  return Engine::Task<>::CompletedTask();
}

void ShowTextOnInteractByItemCondition::Reflect(Engine::TypeBuilder<ShowTextOnInteractByItemCondition>& t) {
  t.Field("responseTextWithoutItem", &ShowTextOnInteractByItemCondition::responseTextWithoutItem)
      .Field("responseTextWithWrongItem", &ShowTextOnInteractByItemCondition::responseTextWithWrongItem);
}

BRASK_REGISTER_COMPONENT(ShowTextOnInteractByItemCondition);

Engine::Task<> ShowTextModifiableOnInteract::DoOnInteract(Engine::CancellationToken token) {
  // An achieved event silences the response: nothing is localized, and a message already on the
  // view is left as it is.
  if (checkableEventsProvider->GetCheckableEvent(checkEventToShowOrNot)->Achieved()) return Engine::Task<>::CompletedTask();
  // The replacement is itself a localization key, so both parts come out in the same language.
  // With a text of "Find the {0}" and a replacement that reads "lamp", the player sees "Find the
  // lamp"; a text without the marker is shown unchanged.
  std::string shown = ReplaceAll(localizationService->GetLocalizedText(text), "{0}", localizationService->GetLocalizedText(replaceText));
  ShowOneLineMessage(*canvasRoot, std::move(shown), token);
  return Engine::Task<>::CompletedTask();
}

void ShowTextModifiableOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void ShowTextModifiableOnInteract::Reflect(Engine::TypeBuilder<ShowTextModifiableOnInteract>& t) {
  t.Field("text", &ShowTextModifiableOnInteract::text)
      .Field("replaceText", &ShowTextModifiableOnInteract::replaceText)
      .Field("checkEventToShowOrNot", &ShowTextModifiableOnInteract::checkEventToShowOrNot);
}

BRASK_REGISTER_COMPONENT(ShowTextModifiableOnInteract);

Engine::Task<> ShowModifiableTextByCheckableEventCountOnInteract::DoOnInteract(Engine::CancellationToken token) {
  // Counted once and used both to choose the text and to fill it, so the number shown agrees with
  // the text it stands in.
  const int count = CountAchieved(*checkableEventsProvider, checkableEventsToCount);
  // With three events listed, two achieved give the not-completed text with 2 in place of {0}, and
  // three give the completed text with 3. An empty list counts as completed, since 0 < 0 is false,
  // and would show 0. The cast keeps the comparison between signed values.
  const std::string& key = count < static_cast<int>(checkableEventsToCount.size()) ? notCompletedCountText : completedCountText;
  // An empty key makes that state silent, so a level can author a message for just one of the two
  // states.
  if (key.empty()) return Engine::Task<>::CompletedTask();
  ShowOneLineMessage(*canvasRoot, ReplaceAll(localizationService->GetLocalizedText(key), "{0}", std::to_string(count)), token);
  return Engine::Task<>::CompletedTask();
}

void ShowModifiableTextByCheckableEventCountOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
}

void ShowModifiableTextByCheckableEventCountOnInteract::Reflect(Engine::TypeBuilder<ShowModifiableTextByCheckableEventCountOnInteract>& t) {
  t.Field("notCompletedCountText", &ShowModifiableTextByCheckableEventCountOnInteract::notCompletedCountText)
      .Field("completedCountText", &ShowModifiableTextByCheckableEventCountOnInteract::completedCountText)
      .Field("checkableEventsToCount", &ShowModifiableTextByCheckableEventCountOnInteract::checkableEventsToCount);
}

BRASK_REGISTER_COMPONENT(ShowModifiableTextByCheckableEventCountOnInteract);

// Works like the count response above, but the markers are authored and the total can be shown as
// well. Both numbers come from the same list, so the count cannot exceed the total.
Engine::Task<> ShowModifiableTextByCheckableEventCountAmountOnInteract::DoOnInteract(Engine::CancellationToken token) {
  const int count = CountAchieved(*checkableEventsProvider, checkableEventsToCount);
  const int total = static_cast<int>(checkableEventsToCount.size());
  const std::string& key = count < total ? notCompletedCountText : completedCountText;
  // Tested on the key before localizing, so a state without a text leaves the view untouched.
  if (key.empty()) return Engine::Task<>::CompletedTask();
  // With the markers "{a}" and "{b}", two of five events achieved and the text "{a} of {b}", this
  // pass gives "2 of {b}" and the next one "2 of 5".
  std::string shown = ReplaceAll(localizationService->GetLocalizedText(key), completeAmountReplaceString, std::to_string(count));
  // This pass runs over the result of the first, so the total's marker must not be something that
  // can occur in the inserted count, such as a lone digit, and the two markers must not contain
  // one another. An empty marker leaves its number out.
  shown = ReplaceAll(std::move(shown), totalAmountReplaceString, std::to_string(total));
  ShowOneLineMessage(*canvasRoot, std::move(shown), token);
  return Engine::Task<>::CompletedTask();
}

void ShowModifiableTextByCheckableEventCountAmountOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
}

void ShowModifiableTextByCheckableEventCountAmountOnInteract::Reflect(Engine::TypeBuilder<ShowModifiableTextByCheckableEventCountAmountOnInteract>& t) {
  t.Field("notCompletedCountText", &ShowModifiableTextByCheckableEventCountAmountOnInteract::notCompletedCountText)
      .Field("completedCountText", &ShowModifiableTextByCheckableEventCountAmountOnInteract::completedCountText)
      .Field("checkableEventsToCount", &ShowModifiableTextByCheckableEventCountAmountOnInteract::checkableEventsToCount)
      .Field("completeAmountReplaceString", &ShowModifiableTextByCheckableEventCountAmountOnInteract::completeAmountReplaceString)
      .Field("totalAmountReplaceString", &ShowModifiableTextByCheckableEventCountAmountOnInteract::totalAmountReplaceString);
}

BRASK_REGISTER_COMPONENT(ShowModifiableTextByCheckableEventCountAmountOnInteract);

// Shows an item's description as a hint as long as the save record does not have it unlocked, and
// unlocks it in the same step. The memory lies in the record and not in this component, so several
// components with the same item share it.
Engine::Task<> ShowDescriptionHintOnInteract::DoOnInteract(Engine::CancellationToken token) {
  Scriptables::Items::ItemDataAsset* item = itemAsset.get();
  if (!item) return Engine::Task<>::CompletedTask();
  // Fetched from the mediator at each interaction and not kept, so the record used is the one the
  // mediator gives out now.
  Data::IHintDataSaveLoad& record = *hintsMediator->SaveLoad();
  // The cast gives null when the item has no entry or an entry of another type; both count as not
  // yet unlocked and go on to the hint.
  auto* info = dynamic_cast<Data::HintSaveItemData*>(record.GetItem(item));
  if (info && info->info.dscUnlocked) return Engine::Task<>::CompletedTask();
  // The unlock is recorded before the show and does not depend on it: it stands even when no
  // message view is found.
  record.UnlockItemDescription(item);
  ShowOneLineMessage(*canvasRoot, localizationService->GetLocalizedText(item->Description()), duration, token, hintTextColor);
  return Engine::Task<>::CompletedTask();
}

void ShowDescriptionHintOnInteract::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
  hintsMediator = &r.Resolve<Data::IHintsMediator>();
}

void ShowDescriptionHintOnInteract::Reflect(Engine::TypeBuilder<ShowDescriptionHintOnInteract>& t) {
  t.Field("duration", &ShowDescriptionHintOnInteract::duration)
      .Field("itemAsset", &ShowDescriptionHintOnInteract::itemAsset)
      .Field("hintTextColor", &ShowDescriptionHintOnInteract::hintTextColor);
}

BRASK_REGISTER_COMPONENT(ShowDescriptionHintOnInteract);

// Opens the keyboard with an empty text, polls it until it is no longer visible, and passes on
// what was typed. It is a coroutine, so the interaction's task completes after the event's
// handlers have run.
Engine::Task<> ShowDeviceKeyboardOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::TouchScreenKeyboardOptions options;
  options.autocorrection = false;
  options.alert = true;
  std::shared_ptr<Engine::TouchScreenKeyboard> keyboard = Engine::TouchScreenKeyboard::Open("", options);
  // Each status other than Visible ends the wait, and the text is raised whichever of them it was,
  // so a handler cannot tell from the event how the typing ended. The delay of 10 ms between two
  // looks hands control back; without it the loop would hold the thread.
  while (keyboard->Status() == Engine::TouchScreenKeyboardStatus::Visible) {
    Engine::Task<> look = Engine::RealtimeDelayMs(10);
    co_await look;
  }
  OnIntroduceTextInKeyboard.Raise(keyboard->Text());
}

void ShowDeviceKeyboardOnInteract::Reflect(Engine::TypeBuilder<ShowDeviceKeyboardOnInteract>&) {}

BRASK_REGISTER_COMPONENT(ShowDeviceKeyboardOnInteract);

}  // namespace Orvalis::Game::Interaction
