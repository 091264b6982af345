#pragma once
// The game's front to the advertising mediation: rewarded and interstitial videos with their
// readiness, counts and notifications. The audio provider pauses the music between OnAdStarted
// and OnAdClosed.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Monetization::Ads {

class IAdsService {
 public:
  virtual ~IAdsService() = default;

  virtual bool RewardedVideoReady() const = 0;
  virtual bool InterstitialReady() const = 0;
  // Closed interstitials and rewarded videos watched to their reward: in the ended games of the
  // run, and in the current game.
  virtual int DisplayedInterstitialAmount() const = 0;
  virtual int DisplayedRVAmount() const = 0;
  virtual int DisplayedInterstitialAmountLastGame() const = 0;
  virtual int DisplayedRVAmountLastGame() const = 0;

  virtual void ShowRewardedAd(const std::string& placement) = 0;
  virtual void ShowInterstitialAd(const std::string& placement, bool force) = 0;
  virtual void TryShowInterstitial(const std::string& placement) = 0;
  virtual void TryShowRewarded(const std::string& placement) = 0;

  // An advertisement opened.
  Engine::Event<> OnAdStarted;
  // An advertisement closed, failed to show, or earned its reward.
  Engine::Event<> OnAdClosed;
  // Once per rewarded show: true when its reward was earned, false when it closed early or failed.
  Engine::Event<bool> RewardedAdResult;
  // Declared; never raised.
  Engine::Event<bool> InterstitialAdResult;
  Engine::Event<> OnShowGhostModeAd;
  Engine::Event<bool> OnRewardedVideoAvailableEvent;
};

}  // namespace Orvalis::Monetization::Ads
