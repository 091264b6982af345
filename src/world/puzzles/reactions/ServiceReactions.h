#pragma once
// Reactions to checkable events whose effect goes to a service: sounds that follow a transform,
// the audio system's named events, the one-line message, analytics and the store review (see
// CheckableEventReaction). The analytics members and the review of any listed event act once
// per component; the others on every raise.
#include <string>
#include <vector>

#include "flow/services/analytics/IAnalyticsService.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "responses/IModificableString.h"
#include "world/puzzles/reactions/CheckableEventReaction.h"

namespace Engine {
class Transform;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Data {
class EasterEggsManager;
class ISettings;
}  // namespace Orvalis::Data
namespace Orvalis::Rate {
class IInAppReviewManager;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Environment {

// Shows the localization of `messageText` on the one-line message view on every achieve, in the
// view's own colour and time; without a message view nothing shows.
class ShowTextOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnAchieved() override;

 private:
  std::string messageText;
  ILocalizationService* localizationService = nullptr;      // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                 // injected
};

// Listens to the name-entry easter egg, not to a checkable event: a recognised name shows the
// localized `msg_key` with "{0}" replaced by the entry's channel name. Without an easter-egg
// manager in the scene when it starts it never reacts; it stops listening when destroyed.
class ShowYoutuberTextOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShowYoutuberTextOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSuccess(const std::string& name);

  Engine::Ref<Data::EasterEggsManager> manager;
  std::string msg_key;
  ILocalizationService* localizationService = nullptr;      // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                 // injected
  Engine::Subscriptions managerEvents;
};

// Sends `analyticsEventName` with "GameMode" and "Lifes" on achieve: once with `sendOnce`, on
// every achieve without; an empty name sends nothing and does not count as sent.
class SendAnalyticsEventOnAchieveCheckableEvent : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<SendAnalyticsEventOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnAchieved() override;
  virtual void AddParameters(Analytics::AnalyticsParameters&) {}

  Analytics::IAnalyticsService* analytics = nullptr;  // injected
  Data::ISettings* settings = nullptr;                // injected
  std::string analyticsEventName;
  bool sendOnce = true;
  bool sent = false;
};

// The puzzle's event, "PuzzleCompleted" by default, with "PuzzleName" before the two others.
class SendPuzleAnalyticsEventOnAchieveCheckableEvent final : public SendAnalyticsEventOnAchieveCheckableEvent {
 public:
  SendPuzleAnalyticsEventOnAchieveCheckableEvent() { analyticsEventName = "PuzzleCompleted"; }
  static void Reflect(Engine::TypeBuilder<SendPuzleAnalyticsEventOnAchieveCheckableEvent>& t);

 protected:
  void AddParameters(Analytics::AnalyticsParameters& p) override;

 private:
  std::string puzzleName;
};

// Asks for the store review on every achieve.
class ShowInAppReviewOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ShowInAppReviewOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnAchieved() override;

 private:
  Rate::IInAppReviewManager* inAppReviewManager = nullptr;  // injected
};

// Asks for the store review on the first achieve of any listed event, and never again.
class ShowInAppReviewOnAchieveAnyCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ShowInAppReviewOnAchieveAnyCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> eventsToCheckName;
  Rate::IInAppReviewManager* inAppReviewManager = nullptr;                       // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  bool showRateCompleted = false;
  Engine::Subscriptions achieves;
};

}  // namespace Orvalis::Game::Environment

// Plays `soundName` following a transform (its own, or `customTransform`) on achieve and stops
// every sound following that transform on fail; with `inverseEnabled` the roles swap. With
// `playOnStart` it plays as soon as its object starts, whatever the event's state.
class PlayOrStopSoundOnAchieveOrFailCheckableEvent : public Orvalis::Game::Environment::CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<PlayOrStopSoundOnAchieveOrFailCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { inverseEnabled ? Stop() : Play(); }
  void OnFailed() override { inverseEnabled ? Play() : Stop(); }
  void Play();
  void Stop();

  std::string soundName;
  Orvalis::Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
  bool playOnStart = false;
  Engine::Ref<Engine::Transform> customTransform;
  Engine::Transform* transformToPlay = nullptr;
  bool inverseEnabled = false;
};

// The same with play on achieve and stop on fail; its sound can be renamed through
// SetStringValue, so the next achieve plays the new name.
class PlaySoundAndFollowOnAchieveCheckableEvent final : public PlayOrStopSoundOnAchieveOrFailCheckableEvent,
                                                        public Orvalis::Game::Interaction::IModificableString {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundAndFollowOnAchieveCheckableEvent>& t);
  void SetStringValue(const std::string& value) override { soundName = value; }
};

// Fires the audio system's custom event `customEventName` at its own transform on every achieve.
class FireCustomEventOnAchieveCheckableEvent final : public Orvalis::Game::Environment::CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<FireCustomEventOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  std::string customEventName;
};
