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

#include "ai/zones/IZoneDetector.h"
#include "flow/IGameRestarter.h"

namespace Orvalis::Testing {

// Raises its events and does nothing else, as the real one does.
class FakeGameRestarter final : public Game::IGameRestarter {
 public:
  void EndGame() override { OnEndGame.Raise(); }
  void StartGame() override { OnStartGame.Raise(); }
  void StartLevel() override { OnStartLevel.Raise(); }
  void EndLevel() override { OnEndLevel.Raise(); }
};

// A zone detector whose entries the test raises.
class FakeZoneDetector final : public Game::IA::IZoneDetector {
 public:
  void Enter(Game::Audio::IAudioZone* zone) { OnEnterAudioZone.Raise(zone, Engine::CancellationToken()); }
};

}  // namespace Orvalis::Testing
