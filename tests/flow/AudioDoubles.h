#pragma once
// Stand-ins for the audio parts' services: an advertising service whose events the test raises,
// a zone detector, a music controller that writes down its calls and a chase detector whose
// chases the test begins and ends. The restarter is the core's.
#include "flow/services/ads/IAdsService.h"

namespace Orvalis::Testing {

class FakeAdsService final : public Monetization::Ads::IAdsService {
 public:
  bool RewardedVideoReady() const override { return false; }
  bool InterstitialReady() const override { return false; }
  int DisplayedInterstitialAmount() const override { return 0; }
  int DisplayedRVAmount() const override { return 0; }
  int DisplayedInterstitialAmountLastGame() const override { return interstitialsLastGame; }
  int DisplayedRVAmountLastGame() const override { return rewardedLastGame; }
  int interstitialsLastGame = 0;
  int rewardedLastGame = 0;
  void ShowRewardedAd(const std::string&) override {}
  void ShowInterstitialAd(const std::string&, bool) override {}
  void TryShowInterstitial(const std::string&) override {}
  void TryShowRewarded(const std::string&) override {}
};

}  // namespace Orvalis::Testing

#include <string>
#include <vector>

#include <fmt/format.h>

#include "ai/zones/IZoneDetector.h"
#include "core/ServiceDoubles.h"
#include "flow/audio/IMusicController.h"
#include "player/chase/IPlayerChaseDetector.h"

namespace Orvalis::Testing {

// A zone detector whose entries the test raises.
class FakeZoneDetector final : public Game::IA::IZoneDetector {
 public:
  void Enter(Game::Audio::IAudioZone* zone) { OnEnterAudioZone.Raise(zone, Engine::CancellationToken()); }
  Game::IA::ILocationTrigger* PreviousZone() const override { return nullptr; }
  Game::IA::ILocationTrigger* CurrentZone() const override { return nullptr; }
  Game::IA::IHintTrigger* CurrentHintTrigger() const override { return nullptr; }
  void ForceZone(Game::IA::ILocationTrigger*) override {}
  Game::IA::IAIZoneLimits* ZoneLimits() const override { return nullptr; }
};

// Writes every call as a line ("Fade 0.3 2", "Filter 0.01", "Play Menu"...). `Bases` lets the
// stand-in also be a component of a service template.
template <class... Bases>
class BasicFakeMusicController final : public Bases..., public Game::Audio::IMusicController {
 public:
  std::vector<std::string> calls;

  void StartPlaylist(const std::string& name) override { calls.push_back("Play " + name); }
  void ChangeMusic(const std::string& name) override { calls.push_back("Change " + name); }
  void FadeCurrentMusic(float volume, float seconds) override {
    calls.push_back(fmt::format("Fade {} {}", volume, seconds));
  }
  void StopMusic() override { calls.push_back("Stop"); }
  void FilterCurrentMusic(float seconds) override { calls.push_back(fmt::format("Filter {}", seconds)); }
  void UnFilterCurrentMusic(float seconds) override { calls.push_back(fmt::format("UnFilter {}", seconds)); }
};

using FakeMusicController = BasicFakeMusicController<>;

// A chase detector whose chases the test begins and ends; StopChase ends one as the real one does.
class FakeChaseDetector final : public Game::Player::IPlayerChaseDetector {
 public:
  int stops = 0;
  void Begin() { OnStartChase.Raise(); }
  void End() { OnEndChase.Raise(); }
  void Initialize(std::vector<Engine::GameObject*>, Engine::CancellationToken) override {}
  void StopChase() override {
    ++stops;
    OnEndChase.Raise();
  }
};

}  // namespace Orvalis::Testing
