/*
 * Carries out the effects of entering and leaving trigger zones. The hint button has the longest
 * path: DOConsecuence shows it and subscribes to presses, ClickView chooses between the
 * description and a rewarded video, and both routes meet in ButtonFeedback. The other consequences
 * act in a single step. Inject has to run before any consequence that uses services, because the
 * service pointers are used without null checks. The returned tasks are empty, and longer work
 * such as showing the button is started detached.
 */
#include "world/zones/TriggerConsequences.h"

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/HintSaveData.h"
#include "core/data/IHintDataSaveLoad.h"
#include "core/data/IHintsMediator.h"
#include "core/data/ISettings.h"
#include "core/scriptables/PuzleDataAsset.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "core/services/IGameMessageView.h"
#include "world/GameModeName.h"

namespace Orvalis::Game::Environment {

namespace {
// Shared by both ad calls in ClickView, so a shown video and a mere attempt carry the same
// placement name.
constexpr const char* kDescriptionPlacement = "ShowRewarded_PuzleDescription_Button";
}

void ShowHintButtonOnTriggerEnterConsecuence::Inject(Engine::Resolver& resolver) {
  adsService = &resolver.Resolve<Monetization::Ads::IAdsService>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  hintsMediator = &resolver.Resolve<Data::IHintsMediator>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  inputManager = &resolver.Resolve<Input::IGameInputControllerManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

// Looked up on every call and not cached, so it follows the control scheme in use at that moment.
// Null when there is no scheme, which callers have to test.
Input::IGameInputView* ShowHintButtonOnTriggerEnterConsecuence::HintButton() const {
  Input::IGameInputController* scheme = inputManager->GameInputController();
  return scheme ? scheme->HintInputView() : nullptr;
}

// A missing record, a missing entry and an entry of another type all count as locked, since
// dynamic_cast gives null for the last two. A press then takes the video route.
bool ShowHintButtonOnTriggerEnterConsecuence::DescriptionUnlocked() const {
  Data::IHintDataSaveLoad* record = hintsMediator->SaveLoad();
  auto* entry = record ? dynamic_cast<Data::HintSavePuzleData*>(record->GetPuzle(puzleAsset.get())) : nullptr;
  return entry && entry->info.dscUnlocked;
}

// Without a button it returns before subscribing, so no press can be answered. The icon is chosen
// from the state at entry, and ButtonFeedback changes it later if the puzzle is unlocked while the
// button is up.
Engine::Task<> ShowHintButtonOnTriggerEnterConsecuence::DOConsecuence(Engine::CancellationToken token) {
  Input::IGameInputView* button = HintButton();
  if (!button) return {};
  button->Show(token).Forget();
  // One subscription however often the zone is entered, so one press answers once.
  click = button->OnActionBegin.Add([this] { ClickView(); });
  button->ChangeIcon(DescriptionUnlocked() ? icon.Name() : videoIcon.Name());
  return {};
}

// The press subscription is dropped even when no button is found. The ad subscription is left in
// place, so a video started in the zone still unlocks the description if the player leaves before
// it ends.
Engine::Task<> ShowHintButtonOnTriggerEnterConsecuence::DOCancel(Engine::CancellationToken token) {
  if (Input::IGameInputView* button = HintButton()) button->Hide(token).Forget();
  click = {};
  return {};
}

// The state is read at the press and not remembered from entry, so the first press after an unlock
// goes straight to the description.
void ShowHintButtonOnTriggerEnterConsecuence::ClickView() {
  if (DescriptionUnlocked()) {
    ButtonFeedback();
    return;
  }
  if (adsService->RewardedVideoReady()) {
    // Subscribed before the ad is shown, so a result raised during the call below isn't missed.
    rewardedResult = adsService->RewardedAdResult.Add([this](bool completed) { OnRVFinished(completed); });
    adsService->ShowRewardedAd(kDescriptionPlacement);
  } else {
    // No result is subscribed to on this route, so this press by itself unlocks nothing.
    adsService->TryShowRewarded(kDescriptionPlacement);
  }
}

// The subscription is dropped first, so the result of some later ad can't unlock this puzzle. A
// video that wasn't completed changes nothing, and the next press may try again.
void ShowHintButtonOnTriggerEnterConsecuence::OnRVFinished(bool completed) {
  rewardedResult = {};
  if (completed) ButtonFeedback();
}

// Runs after a completed video and also on a press with the description already unlocked, so
// UnlockPuzleDescription can be called again for the same puzzle.
void ShowHintButtonOnTriggerEnterConsecuence::ButtonFeedback() {
  if (Data::IHintDataSaveLoad* record = hintsMediator->SaveLoad()) record->UnlockPuzleDescription(puzleAsset.get());
  // The message needs both a view and a puzzle asset; if either is missing, the icon still
  // changes. Its token comes from the provider and not from the zone entry, so the message isn't
  // tied to the token DOConsecuence received.
  if (auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
      view && puzleAsset)
    view->ShowMessage(localizationService->GetLocalizedText(puzleAsset->Description()), 12.0f, ctProvider->GetToken(),
                      hintTextColor)
        .Forget();
  if (Input::IGameInputView* button = HintButton()) button->ChangeIcon(icon.Name());
}

// Both callbacks capture this, so neither subscription may outlive the component.
void ShowHintButtonOnTriggerEnterConsecuence::OnDestroy() {
  click = {};
  rewardedResult = {};
}

void AchieveEventTriggerEnterConsecuence::Inject(Engine::Resolver& resolver) {
  assetEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>>();
}

// Without a puzzle asset the event is still achieved, with a null value, and the log shows an
// empty puzzle name.
Engine::Task<> AchieveEventTriggerEnterConsecuence::DOConsecuence(Engine::CancellationToken) {
  if (hintPuzleButtonActiveEventName.empty()) return {};
  Engine::Debug::Log("Achieve Hint Event " + hintPuzleButtonActiveEventName + " for puzle " +
                     (puzleAsset ? puzleAsset->Name() : std::string()));
  assetEventsProvider->GetCheckableEvent(hintPuzleButtonActiveEventName)->Achieve(puzleAsset.get());
  return {};
}

// Uses the same name and the same empty test as DOConsecuence, so leaving fails exactly the event
// that entering achieved. The two must change together.
Engine::Task<> AchieveEventTriggerEnterConsecuence::DOCancel(Engine::CancellationToken) {
  if (hintPuzleButtonActiveEventName.empty()) return {};
  Engine::Debug::Log("Fail Hint Event " + hintPuzleButtonActiveEventName + " for puzle " +
                     (puzleAsset ? puzleAsset->Name() : std::string()));
  assetEventsProvider->GetCheckableEvent(hintPuzleButtonActiveEventName)->Fail();
  return {};
}

void SendAnalyticsEventOnTriggerExitConsecuence::Inject(Engine::Resolver& resolver) {
  analytics = &resolver.Resolve<Analytics::IAnalyticsService>();
  settings = &resolver.Resolve<Data::ISettings>();
}

// With sendOnce, three leaves send one event; without it they send three. The sent flag isn't
// reflected and belongs to the component, so a new instance starts counting afresh. Game mode and
// lives are read at the moment of leaving.
Engine::Task<> SendAnalyticsEventOnTriggerExitConsecuence::DOConsecuence(Engine::CancellationToken) {
  if (eventName.empty() || (sent && sendOnce)) return {};
  sent = true;
  analytics->CustomEvent(eventName, {{"GameMode", GameModeName(settings->DifficultyMode())},
                                     {"Lifes", settings->CurrentGameLifes()}});
  return {};
}

// An empty reference is skipped. Nothing here switches the object on again, so entering the zone
// once more doesn't bring it back.
Engine::Task<> DisableOnTriggerExitConsecuence::DOConsecuence(Engine::CancellationToken) {
  if (Engine::GameObject* target = disableObject.Get()) target->SetActive(false);
  return {};
}

// The Base call brings in the conditions list, which is private to the base class; without it that
// list would not be reflected for this type. The other Reflect methods here rely on the same call.
void ShowHintButtonOnTriggerEnterConsecuence::Reflect(Engine::TypeBuilder<ShowHintButtonOnTriggerEnterConsecuence>& t) {
  t.Base<TriggerEnterConsecuence>()
      .Field("puzleAsset", &ShowHintButtonOnTriggerEnterConsecuence::puzleAsset)
      .Field("icon", &ShowHintButtonOnTriggerEnterConsecuence::icon)
      .Field("videoIcon", &ShowHintButtonOnTriggerEnterConsecuence::videoIcon)
      .Field("hintTextColor", &ShowHintButtonOnTriggerEnterConsecuence::hintTextColor);
}
void AchieveEventTriggerEnterConsecuence::Reflect(Engine::TypeBuilder<AchieveEventTriggerEnterConsecuence>& t) {
  t.Base<TriggerEnterConsecuence>()
      .Field("puzleAsset", &AchieveEventTriggerEnterConsecuence::puzleAsset)
      .Field("hintPuzleButtonActiveEventName", &AchieveEventTriggerEnterConsecuence::hintPuzleButtonActiveEventName);
}
void SendAnalyticsEventOnTriggerExitConsecuence::Reflect(
    Engine::TypeBuilder<SendAnalyticsEventOnTriggerExitConsecuence>& t) {
  t.Base<TriggerExitConsecuence>()
      .Field("eventName", &SendAnalyticsEventOnTriggerExitConsecuence::eventName)
      .Field("sendOnce", &SendAnalyticsEventOnTriggerExitConsecuence::sendOnce);
}
void DisableOnTriggerExitConsecuence::Reflect(Engine::TypeBuilder<DisableOnTriggerExitConsecuence>& t) {
  t.Base<TriggerExitConsecuence>().Field("disableObject", &DisableOnTriggerExitConsecuence::disableObject);
}

BRASK_REGISTER_COMPONENT(ShowHintButtonOnTriggerEnterConsecuence);
BRASK_REGISTER_COMPONENT(AchieveEventTriggerEnterConsecuence);
BRASK_REGISTER_COMPONENT(SendAnalyticsEventOnTriggerExitConsecuence);
BRASK_REGISTER_COMPONENT(DisableOnTriggerExitConsecuence);

}  // namespace Orvalis::Game::Environment
