/*
 * Turns checkable-event raises, and in one case an easter-egg name entry, into calls on game
 * services for messages, analytics, the review prompt and sound. Injected services are kept as
 * pointers that the handlers use without a check, so Inject has to run before an event can arrive.
 * Reactions built on CheckableEventReaction leave the binding to it, while the two built directly
 * on Engine::Component bind in Start and release in OnDestroy. In the analytics pair the base
 * handler builds and sends the event, and the derived class only contributes a parameter.
 */
#include "world/puzzles/reactions/ServiceReactions.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/services/easter_eggs/EasterEggData.h"
#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "flow/services/review/IInAppReviewManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/math/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "core/services/IGameMessageView.h"
#include "world/GameModeName.h"

namespace Orvalis::Game::Environment {

namespace {

// Shared by both text reactions. Only the first message view among the game views is used, and the
// task is detached, so the caller does not wait for the message to finish; the token is handed
// over so that it can be cancelled.
void ShowOnMessageView(Views::ICanvasRoot& canvasRoot, std::string text, Utils::ICancellationTokenProvider& tokens) {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot.GameViews());
  if (!view) return;
  view->ShowMessage(std::move(text), tokens.GetToken(), Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}).Forget();
}

}  // namespace

void ShowTextOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  localizationService = &resolver.Resolve<ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
}

void ShowTextOnAchieveCheckableEvent::OnAchieved() {
  ShowOnMessageView(*canvasRoot, localizationService->GetLocalizedText(messageText), *ctProvider);
}

void ShowYoutuberTextOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  localizationService = &resolver.Resolve<ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
}

void ShowYoutuberTextOnAchieveCheckableEvent::Start() {
  manager = Engine::FindObjectOfType<Data::EasterEggsManager>();
  Data::EasterEggsManager* found = manager.Get();
  if (!found) return;
  managerEvents += found->OnActivateYoutuberSuccess.Add([this](const std::string& name) { OnSuccess(name); });
  managerEvents += found->OnActivateYoutuberFail.Add([] {});
}

void ShowYoutuberTextOnAchieveCheckableEvent::OnDestroy() { managerEvents.Clear(); }

void ShowYoutuberTextOnAchieveCheckableEvent::OnSuccess(const std::string& name) {
  // The manager is read through the Ref again because it may have gone since Start. A name for
  // which it has no entry shows nothing.
  Data::EasterEggsManager* found = manager.Get();
  const Data::EasterEggData* entry = found ? found->GetChannelByName(name) : nullptr;
  if (!entry) return;
  std::string text = localizationService->GetLocalizedText(msg_key);
  // The next search starts after the inserted name, so a channel name that itself contains "{0}"
  // is not expanded again and the loop ends. With the text "Hi {0}, {0}!" and the name "Ann", the
  // first hit is at 3, the search resumes at 6, finds the second at 8, and the result is "Hi Ann,
  // Ann!".
  for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + entry->channelName.size()))
    text.replace(at, 3, entry->channelName);
  ShowOnMessageView(*canvasRoot, std::move(text), *ctProvider);
}

void SendAnalyticsEventOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  analytics = &resolver.Resolve<Analytics::IAnalyticsService>();
  settings = &resolver.Resolve<Data::ISettings>();
}

void SendAnalyticsEventOnAchieveCheckableEvent::OnAchieved() {
  if (analyticsEventName.empty() || (sent && sendOnce)) return;
  // Set before the call, so an achieve raised from within CustomEvent cannot send twice while
  // sendOnce is on. It is set in both modes, so turning sendOnce on after a send blocks the next
  // one.
  sent = true;
  Analytics::AnalyticsParameters parameters;
  // The hook runs before the shared parameters are added, so a puzzle's list reads PuzzleName,
  // GameMode, Lifes. The settings are read at the moment of the achieve, not at start.
  AddParameters(parameters);
  parameters.emplace_back("GameMode", GameModeName(settings->DifficultyMode()));
  parameters.emplace_back("Lifes", settings->CurrentGameLifes());
  analytics->CustomEvent(analyticsEventName, parameters);
}

void SendPuzleAnalyticsEventOnAchieveCheckableEvent::AddParameters(Analytics::AnalyticsParameters& parameters) {
  parameters.emplace_back("PuzzleName", puzzleName);
}

void ShowInAppReviewOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  inAppReviewManager = &resolver.Resolve<Rate::IInAppReviewManager>();
}

void ShowInAppReviewOnAchieveCheckableEvent::OnAchieved() { inAppReviewManager->Show(); }

void ShowInAppReviewOnAchieveAnyCheckableEvent::Inject(Engine::Resolver& resolver) {
  inAppReviewManager = &resolver.Resolve<Rate::IInAppReviewManager>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void ShowInAppReviewOnAchieveAnyCheckableEvent::Start() {
  // Each listed name gets its own handler, but they share showRateCompleted: with two names
  // listed, the first achieve of either asks and the other's is ignored. A name listed twice is
  // bound twice, with no further effect.
  for (const std::string& name : eventsToCheckName)
    achieves += checkableEventsProvider->GetCheckableEvent(name)->OnAchieve.Add([this] {
      if (showRateCompleted) return;
      // Set before Show, so an achieve raised while Show runs stops at the check above.
      showRateCompleted = true;
      inAppReviewManager->Show();
    });
}

void ShowInAppReviewOnAchieveAnyCheckableEvent::OnDestroy() { achieves.Clear(); }

void ShowTextOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ShowTextOnAchieveCheckableEvent>& t) {
  t.Field("messageText", &ShowTextOnAchieveCheckableEvent::messageText).Base<CheckableEventReaction>();
}
void ShowYoutuberTextOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ShowYoutuberTextOnAchieveCheckableEvent>& t) {
  t.Field("msg_key", &ShowYoutuberTextOnAchieveCheckableEvent::msg_key);
}
void SendAnalyticsEventOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<SendAnalyticsEventOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("analyticsEventName", &SendAnalyticsEventOnAchieveCheckableEvent::analyticsEventName)
      .Field("sendOnce", &SendAnalyticsEventOnAchieveCheckableEvent::sendOnce);
}
void SendPuzleAnalyticsEventOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<SendPuzleAnalyticsEventOnAchieveCheckableEvent>& t) {
  t.Base<SendAnalyticsEventOnAchieveCheckableEvent>().Field(
      "puzzleName", &SendPuzleAnalyticsEventOnAchieveCheckableEvent::puzzleName);
}
void ShowInAppReviewOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ShowInAppReviewOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>();
}
void ShowInAppReviewOnAchieveAnyCheckableEvent::Reflect(
    Engine::TypeBuilder<ShowInAppReviewOnAchieveAnyCheckableEvent>& t) {
  t.Field("eventsToCheckName", &ShowInAppReviewOnAchieveAnyCheckableEvent::eventsToCheckName);
}

BRASK_REGISTER_COMPONENT(ShowTextOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ShowYoutuberTextOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(SendAnalyticsEventOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(SendPuzleAnalyticsEventOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ShowInAppReviewOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ShowInAppReviewOnAchieveAnyCheckableEvent);

}  // namespace Orvalis::Game::Environment

void PlayOrStopSoundOnAchieveOrFailCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  audioProvider = &resolver.Resolve<Orvalis::Game::Audio::IAudioProvider>();
}

void PlayOrStopSoundOnAchieveOrFailCheckableEvent::Start() {
  CheckableEventReaction::Start();
  // The target is chosen once, so changing customTransform later has no effect. Until this line
  // transformToPlay is null and Play and Stop do nothing, which is why it must come before the
  // playOnStart check.
  transformToPlay = customTransform.Get() ? customTransform.Get() : &transform();
  // This ignores inverseEnabled: with both set, the sound runs from the start, an achieve stops it
  // and a fail plays it again.
  if (playOnStart) Play();
}

void PlayOrStopSoundOnAchieveOrFailCheckableEvent::Play() {
  if (transformToPlay) audioProvider->Play3DSoundFollowingTransform(soundName, transformToPlay);
}

void PlayOrStopSoundOnAchieveOrFailCheckableEvent::Stop() {
  // Works by transform, not by soundName: sounds that other components attached to the same
  // transform stop as well, and so does one started before soundName was changed.
  if (transformToPlay) audioProvider->StopAll3DSoundOfTransform(transformToPlay);
}

void FireCustomEventOnAchieveCheckableEvent::OnAchieved() {
  // The position is read once, as the event fires, so unlike Play this does not follow a moving
  // object. Without an audio system nothing is fired.
  if (Engine::AudioSystem* audio = Engine::AudioSystem::Find()) audio->FireCustomEvent(customEventName, transform().Position());
}

void PlayOrStopSoundOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<PlayOrStopSoundOnAchieveOrFailCheckableEvent>& t) {
  t.Field("soundName", &PlayOrStopSoundOnAchieveOrFailCheckableEvent::soundName).Names(Engine::NameKind::SoundGroup)
      .Base<Orvalis::Game::Environment::CheckableEventReaction>()
      .Field("playOnStart", &PlayOrStopSoundOnAchieveOrFailCheckableEvent::playOnStart)
      .Field("customTransform", &PlayOrStopSoundOnAchieveOrFailCheckableEvent::customTransform)
      .Field("inverseEnabled", &PlayOrStopSoundOnAchieveOrFailCheckableEvent::inverseEnabled);
}
void PlaySoundAndFollowOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<PlaySoundAndFollowOnAchieveCheckableEvent>& t) {
  // Lists the inherited fields again on top of CheckableEventReaction instead of naming the
  // play-or-stop class as base. It leaves out inverseEnabled, which keeps its default of false, so
  // achieve plays and fail stops.
  t.Field("soundName", &PlaySoundAndFollowOnAchieveCheckableEvent::soundName).Names(Engine::NameKind::SoundGroup)
      .Base<Orvalis::Game::Environment::CheckableEventReaction>()
      .Field("playOnStart", &PlaySoundAndFollowOnAchieveCheckableEvent::playOnStart)
      .Field("customTransform", &PlaySoundAndFollowOnAchieveCheckableEvent::customTransform);
}
void FireCustomEventOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<FireCustomEventOnAchieveCheckableEvent>& t) {
  t.Field("customEventName", &FireCustomEventOnAchieveCheckableEvent::customEventName)
      .Base<Orvalis::Game::Environment::CheckableEventReaction>();
}

BRASK_REGISTER_COMPONENT(PlayOrStopSoundOnAchieveOrFailCheckableEvent);
BRASK_REGISTER_COMPONENT(PlaySoundAndFollowOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(FireCustomEventOnAchieveCheckableEvent);
