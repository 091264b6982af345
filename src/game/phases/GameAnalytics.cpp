/*
 * Turns moments of the game into named analytics events, filling in their parameters from the
 * settings, the ads service and the play counter at the moment of sending. Callers must therefore
 * update those values before they send an event.
 */
#include "game/phases/GameAnalytics.h"

#include "core/data/ISettings.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"

namespace Orvalis::Game {

// `plays` is kept as a reference, so later events see the owner's current count; that integer must
// outlive this object.
GameAnalytics::GameAnalytics(Analytics::IAnalyticsService& analytics, Monetization::Ads::IAdsService& ads,
                             Data::ISettings& settings, const std::int32_t& plays)
    : analytics(analytics), ads(ads), settings(settings), plays(plays) {}

void GameAnalytics::StartSession() { analytics.SimpleEvent("StartSession"); }

void GameAnalytics::GameStart(const std::string& eventName) {
  analytics.CustomEvent(eventName, {{"GameMode", GameModeName()},
                                    {"WithTraps", false},
                                    {"Subtitles", settings.Subtitles()},
                                    {"SkipIntro", settings.SkipIntro()},
                                    {"Language", settings.Language()}});
}

// The lives are read now: a death that takes them from 3 to 2 must be stored first for the event
// to say 2.
void GameAnalytics::LifeEnd(const std::string& eventName) {
  analytics.CustomEvent(eventName, {{"GameMode", GameModeName()},
                                    {"Lifes", settings.CurrentGameLifes()},
                                    {"InterstitialAds", ads.DisplayedInterstitialAmountLastGame()},
                                    {"RewardedAds", ads.DisplayedRVAmountLastGame()},
                                    {"Plays", plays}});
}

void GameAnalytics::GameOver() {
  analytics.CustomEvent("GameOver", {{"GameMode", GameModeName()},
                                     {"InterstitialAds", ads.DisplayedInterstitialAmountLastGame()},
                                     {"RewardedAds", ads.DisplayedRVAmountLastGame()},
                                     {"Plays", plays}});
}

std::string GameAnalytics::GameModeName() const {
  switch (settings.DifficultyMode()) {
    case Data::DifficultyMode::Ghost: return "Ghost";
    case Data::DifficultyMode::Easy: return "Easy";
    case Data::DifficultyMode::Medium: return "Medium";
    case Data::DifficultyMode::Hard: return "Hard";
  }
  // A value outside the four modes leaves the switch and is sent as its number, so 7 becomes "7".
  return std::to_string(static_cast<int>(settings.DifficultyMode()));
}

}  // namespace Orvalis::Game
