#pragma once
// A listener of the advertising service's rewarded-video availability.
namespace Orvalis::Game::Player {

class IListenAdsAvailable {
 public:
  virtual ~IListenAdsAvailable() = default;
  virtual void OnRewardedVideoAvailable(bool available) = 0;
};

}  // namespace Orvalis::Game::Player
