#pragma once
// The analytics events the game's sequence sends, each with the game mode and the counts of
// ads shown in the last game; `plays` is the number of games finished in this run.
#include <cstdint>
#include <string>

namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Analytics {
class IAnalyticsService;
}
namespace Orvalis::Monetization::Ads {
class IAdsService;
}

namespace Orvalis::Game {

class GameAnalytics {
 public:
  GameAnalytics(Analytics::IAnalyticsService& analytics, Monetization::Ads::IAdsService& ads, Data::ISettings& settings,
                const std::int32_t& plays);

  void StartSession();
  // "ClickStartGame" and "StartGame": the mode and the options the game starts with.
  void GameStart(const std::string& eventName);
  // "PlayerDead", "GameCompleted", "GameClosed": the lives left as well.
  void LifeEnd(const std::string& eventName);
  void GameOver();

 private:
  std::string GameModeName() const;

  Analytics::IAnalyticsService& analytics;
  Monetization::Ads::IAdsService& ads;
  Data::ISettings& settings;
  const std::int32_t& plays;
};

}  // namespace Orvalis::Game
