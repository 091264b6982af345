#pragma once
// The advertising service over the mediation SDK. It shows rewarded videos (and interstitials,
// which no component asks for) for a placement, prefixed with `placementsPrefix`, with the game
// paused without the pause menu; every close and every earned reward resumes it. Each step goes
// to analytics with the "Mode" of the game ("Training" in Ghost, "Normal" otherwise). Rewards and
// closed interstitials are counted per game; the totals cover the games that have ended.
// Every rewarded show ends in one RewardedAdResult: true with its reward, false when the video is
// closed before it or fails to show, so every caller waiting on it stops waiting.
#include <cstdint>
#include <string>

#include "flow/services/ads/IAdsService.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
struct AdNotification;
}  // namespace Engine
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
class IPauseController;
}  // namespace Orvalis::Game
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Monetization::Ads {

class MASAdsService final : public Engine::Component, public IAdsService {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MASAdsService>& t);

  bool RewardedVideoReady() const override;
  bool InterstitialReady() const override;
  int DisplayedInterstitialAmount() const override { return displayedInterstitialAmount; }
  int DisplayedRVAmount() const override { return displayedRVAmount; }
  int DisplayedInterstitialAmountLastGame() const override { return displayedInterstitialAmountLastGame; }
  int DisplayedRVAmountLastGame() const override { return displayedRVAmountLastGame; }

  void ShowRewardedAd(const std::string& placement) override;
  // Unless forced, nothing happens within `minAdRate` seconds of game time after the last close.
  void ShowInterstitialAd(const std::string& placement, bool force) override;
  // Report an attempt made while nothing was ready: analytics only, with the reason.
  void TryShowInterstitial(const std::string& placement) override;
  void TryShowRewarded(const std::string& placement) override;

  const std::string& PlacementsPrefix() const { return placementsPrefix; }
  const std::string& LastAdName() const { return lastAdName; }
  float LastAdTime() const { return lastAdTime; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnRewardedNotification(const Engine::AdNotification& notification);
  void OnInterstitialNotification(const Engine::AdNotification& notification);
  void OnClosed();
  void OnRewarded(bool result);
  void RaiseRewardedResult(bool rewarded);
  void SendWithMode(const std::string& eventName);
  void SendFailure(const std::string& eventName);
  std::string Mode() const;

  std::int32_t displayedInterstitialAmount = 0;
  std::int32_t displayedRVAmount = 0;
  std::int32_t displayedInterstitialAmountLastGame = 0;
  std::int32_t displayedRVAmountLastGame = 0;
  std::int32_t minAdRate = 30;  // authored
  float lastAdTime = 0.0f;
  std::string lastAdName;
  int pendingRewardedResults = 0;  // rewarded shows that have not raised their result yet
  std::string placementsPrefix;  // authored

  Game::IGameRestarter* gameRestarter = nullptr;             // injected
  Analytics::IAnalyticsService* analyticsService = nullptr;  // injected
  Game::IPauseController* pause = nullptr;                   // injected
  Data::ISettings* settings = nullptr;                       // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;   // injected

  Engine::Subscription onStartGame;
  Engine::Subscription onEndGame;
  Engine::Subscription onInterstitialNotification;
  Engine::Subscription onRewardedNotification;
  Engine::Subscription onAdClosed;
  Engine::Subscription onRewardedAdResult;
};

}  // namespace Orvalis::Monetization::Ads
