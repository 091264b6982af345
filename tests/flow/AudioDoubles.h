#pragma once
// Stand-ins for the audio parts' services: an advertising service whose events the test raises.
#include "flow/services/IAdsService.h"

namespace Orvalis::Testing {

class FakeAdsService final : public Monetization::Ads::IAdsService {
 public:
  bool RewardedVideoReady() const override { return false; }
  bool InterstitialReady() const override { return false; }
  int DisplayedInterstitialAmount() const override { return 0; }
  int DisplayedRVAmount() const override { return 0; }
  int DisplayedInterstitialAmountLastGame() const override { return 0; }
  int DisplayedRVAmountLastGame() const override { return 0; }
  void ShowRewardedAd(const std::string&) override {}
  void ShowInterstitialAd(const std::string&, bool) override {}
  void TryShowInterstitial(const std::string&) override {}
  void TryShowRewarded(const std::string&) override {}
};

}  // namespace Orvalis::Testing
