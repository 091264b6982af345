/*
 * Shows advertisements through the mediation SDK and turns its notifications into the service's
 * own events. A show request pauses the game, remembers the placement name and calls the SDK. A
 * later notification raises OnAdClosed and, for rewarded videos, RewardedAdResult; the service's
 * own handlers on these, OnClosed and OnRewarded, resume the game, note the time and send
 * analytics. Start must run before the first show, because it makes all these subscriptions.
 */
#include "flow/services/ads/MASAdsService.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IPauseController.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Monetization::Ads {

void MASAdsService::Inject(Engine::Resolver& resolver) {
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
  analyticsService = &resolver.Resolve<Analytics::IAnalyticsService>();
  pause = &resolver.Resolve<Game::IPauseController>();
  settings = &resolver.Resolve<Data::ISettings>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void MASAdsService::Start() {
  // The counts are cleared at the next start rather than at the end, so those of a finished game
  // can still be read in between.
  onStartGame = gameRestarter->OnStartGame.Add([this] {
    displayedInterstitialAmountLastGame = 0;
    displayedRVAmountLastGame = 0;
  });
  onEndGame = gameRestarter->OnEndGame.Add([this] {
    // Two closed interstitials in the first game and three in the second bring this total to 2 and
    // then 5.
    displayedInterstitialAmount += displayedInterstitialAmountLastGame;
    displayedRVAmount += displayedRVAmountLastGame;
  });
  displayedInterstitialAmount = 0;
  displayedRVAmount = 0;

  Engine::AdMediation& sdk = Engine::AdMediation::Current();
  sdk.SetHasUserConsent(true);
  sdk.SetIsAgeRestrictedUser(true);
  sdk.SetDoNotSell(false);
  // The callback outlives nothing of ours: it only writes the result.
  sdk.SetInitializationCallback([](bool success, const std::string& errorDescription) {
    Engine::Debug::LogDebug(fmt::format("Ads SDK initialized: {}, error: {}", success, errorDescription));
  });
  // Comes after the settings and the callback, so that they are in place when the SDK starts up.
  sdk.Initialize();
  onInterstitialNotification =
      sdk.OnInterstitialAdEvent.Add([this](const Engine::AdNotification& n) { OnInterstitialNotification(n); });
  onRewardedNotification =
      sdk.OnRewardedAdEvent.Add([this](const Engine::AdNotification& n) { OnRewardedNotification(n); });

  // The service listens to its own events, so each raise further down also runs the shared work of
  // resuming, timing and reporting.
  onAdClosed = OnAdClosed.Add([this] { OnClosed(); });
  onRewardedAdResult = RewardedAdResult.Add([this](bool result) { OnRewarded(result); });
}

// The six handlers added in Start capture `this`, so all six subscriptions end here.
void MASAdsService::OnDestroy() {
  onAdClosed.Reset();
  onRewardedAdResult.Reset();
  onStartGame.Reset();
  onEndGame.Reset();
  onInterstitialNotification.Reset();
  onRewardedNotification.Reset();
}

bool MASAdsService::RewardedVideoReady() const { return Engine::AdMediation::Current().IsRewardedAdReady(); }

bool MASAdsService::InterstitialReady() const { return Engine::AdMediation::Current().IsInterstitialReady(); }

std::string MASAdsService::Mode() const {
  return settings->DifficultyMode() == Data::DifficultyMode::Ghost ? "Training" : "Normal";
}

void MASAdsService::SendWithMode(const std::string& eventName) {
  analyticsService->CustomEvent(eventName, {{"Mode", Mode()}});
}

void MASAdsService::SendFailure(const std::string& eventName) {
  // The reason rests on reachability alone: no network gives "NotConnection", and every other
  // state is put down to the SDK.
  const bool offline =
      Engine::AdMediation::Current().InternetReachability() == Engine::NetworkReachability::NotReachable;
  analyticsService->CustomEvent(eventName, {{"Mode", Mode()}, {"Reason", std::string(offline ? "NotConnection" : "SDK")}});
}

void MASAdsService::ShowRewardedAd(const std::string& placement) {
  const std::string name = placementsPrefix + placement;
  SendWithMode("ShowRewarded_" + name);
  pause->PauseGame(false, ctProvider->GetToken()).Forget();
  lastAdName = name;
  // The name and the count are set before the SDK call, so a notification that arrives during the
  // call already finds this show pending under its own name.
  ++pendingRewardedResults;
  Engine::AdMediation::Current().ShowRewardedAd(name);
}

void MASAdsService::ShowInterstitialAd(const std::string& placement, bool force) {
  // With `minAdRate` at 30 and the last close at 100, an unforced request at 129 is dropped and
  // one at 130 goes through. As `lastAdTime` starts at 0, unforced requests are also dropped while
  // game time is below 30.
  if (!force && Engine::Time::GameTime() - lastAdTime < minAdRate) return;
  const std::string name = placementsPrefix + placement;
  SendWithMode("ShowInterstitial_" + name);
  pause->PauseGame(false, ctProvider->GetToken()).Forget();
  lastAdName = name;
  Engine::AdMediation::Current().ShowInterstitial(name);
}

void MASAdsService::TryShowInterstitial(const std::string& placement) {
  SendFailure("Fail_ShowInterstitial_" + placementsPrefix + placement);
}

void MASAdsService::TryShowRewarded(const std::string& placement) {
  SendFailure("Fail_ShowRewarded_" + placementsPrefix + placement);
}

void MASAdsService::OnRewardedNotification(const Engine::AdNotification& notification) {
  switch (notification.kind) {
    case Engine::AdEventKind::Opened:
      OnAdStarted.Raise();
      Engine::Debug::Log("Reward video advertising has shown successful.");
      break;
    case Engine::AdEventKind::RewardEarned:
      // Raised before the result, so OnClosed has already asked for the game to resume when
      // callers learn of their reward.
      OnAdClosed.Raise();
      RaiseRewardedResult(true);
      break;
    // After an earned reward this raises OnAdClosed a second time for the same show, but the
    // pending count has gone from 1 to 0, so no second result follows. Without a reward the count
    // is still 1 and callers get false.
    case Engine::AdEventKind::Closed:
      OnAdClosed.Raise();
      Engine::Debug::Log("Reward video advertising has been closed.");
      RaiseRewardedResult(false);
      break;
    case Engine::AdEventKind::Error:
      Engine::Debug::Log("Reward video advertising show failed, the error message:" + notification.errorDescription);
      OnAdClosed.Raise();
      RaiseRewardedResult(false);
      break;
  }
}

void MASAdsService::RaiseRewardedResult(bool rewarded) {
  // Once per show: the close that follows an earned reward adds nothing.
  if (pendingRewardedResults == 0) return;
  // Lowered before the raise, so a notification arriving from inside a handler cannot report the
  // same show twice.
  --pendingRewardedResults;
  RewardedAdResult.Raise(rewarded);
}

void MASAdsService::OnInterstitialNotification(const Engine::AdNotification& notification) {
  Engine::Debug::Log(fmt::format("Interstitial advertising notification {}, error: {}",
                                 Engine::NameOf(notification.kind), notification.errorDescription));
  switch (notification.kind) {
    case Engine::AdEventKind::Opened:
      OnAdStarted.Raise();
      break;
    case Engine::AdEventKind::Closed:
      // Counted before the raise, so listeners of OnAdClosed read a count that includes this
      // advertisement. A failed show is not counted.
      ++displayedInterstitialAmountLastGame;
      OnAdClosed.Raise();
      Engine::Debug::Log("Interstital advertising has been closed.");
      break;
    case Engine::AdEventKind::Error:
      Engine::Debug::Log("Interstital advertising show failed, the error message:" + notification.errorDescription);
      OnAdClosed.Raise();
      break;
    case Engine::AdEventKind::RewardEarned:
      break;
  }
}

// Runs for both kinds of advertisement, since both raise OnAdClosed, so a rewarded video also
// restarts the `minAdRate` wait for interstitials.
void MASAdsService::OnClosed() {
  SendWithMode("InterstitialAdClosed_" + lastAdName);
  pause->UnpauseGame(true);
  lastAdTime = static_cast<float>(Engine::Time::GameTime());
}

// Follows OnClosed for the same show, so `lastAdTime` is written again with the current time.
void MASAdsService::OnRewarded(bool result) {
  SendWithMode("RewardedAdClosed_" + lastAdName);
  // Tells listeners whether another video is ready now that this one is over.
  OnRewardedVideoAvailableEvent.Raise(RewardedVideoReady());
  pause->UnpauseGame(true);
  lastAdTime = static_cast<float>(Engine::Time::GameTime());
  // Only earned rewards count, and they reach the run's total when the game ends.
  if (result) ++displayedRVAmountLastGame;
}

void MASAdsService::Reflect(Engine::TypeBuilder<MASAdsService>& t) {
  t.Field("minAdRate", &MASAdsService::minAdRate).Field("placementsPrefix", &MASAdsService::placementsPrefix);
}

BRASK_REGISTER_COMPONENT(MASAdsService);

}  // namespace Orvalis::Monetization::Ads
