/*
 * Drives the ads service against a simulated ad mediation and checks what a show does to
 * analytics, the pause controller, the service's own events and the game's ad counts. A test picks
 * the mediation's answer with SetFill, calls Service() to build the scene and attach recorders,
 * asks for an ad, then steps frames so that the simulated video opens, runs and closes. The fill
 * has to be chosen before Service() where it should affect initialization, because the SDK
 * initializes in the frame stepped there. Results are read back as text lines, so most checks
 * compare a whole ordered sequence and notice extra events as well as absent ones.
 */
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "flow/AudioDoubles.h"
#include "flow/FlowDoubles.h"
#include "flow/FlowSceneTest.h"
#include "flow/services/ads/MASAdsService.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMediationSystem.h"
#include "platform/core/Time.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {
namespace {

using Monetization::Ads::IAdsService;
using Monetization::Ads::MASAdsService;

// The service on the simulated mediation (1 s videos), with the restarter, analytics and pause
// stand-ins; the game is played in Hard unless a test says otherwise.
class AdsServiceTest : public FlowSceneTest {
 public:
  // Every ad fills and a video lasts one second unless a test changes the fill, which it may also
  // do between two shows.
  Engine::AdMediation mediation{Engine::AdMediationSettings{Engine::AdFill::Fill, 1.0f}};
  // Declared after mediation, so it is destroyed first and never refers to a mediation that is
  // already gone.
  Engine::AdMediation::Scope mediationScope{mediation};
  Engine::AdMediationSystem mediationSystem{runtime};
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
  std::shared_ptr<FakePauseController> pause = std::make_shared<FakePauseController>();
  // What the service raised, in order, next to what it asked of the pause controller.
  std::vector<std::string> raised;
  std::vector<Engine::Subscription> listening;

  AdsServiceTest() {
    container.Bind<Game::IGameRestarter>().FromInstance(std::shared_ptr<Game::IGameRestarter>(restarter));
    container.Bind<Analytics::IAnalyticsService>().FromInstance(std::shared_ptr<Analytics::IAnalyticsService>(analytics));
    container.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pause));
    // Hard is what analytics reports as Mode=Normal in the expected lines below; the Ghost test
    // overrides it before building the service.
    settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  }

  MASAdsService& Service(std::string_view prefix = "") {
    // Doubled braces are literal JSON braces to fmt and the single pair takes the prefix. The
    // prefix goes in unescaped, so it must not hold quotes or backslashes.
    Build(fmt::format(R"({{"objects": [{{"name": "Ads", "components": [
        {{"type": "MASAdsService", "placementsPrefix": "{}"}}]}}]}})",
                      prefix));
    auto& service = At<MASAdsService>("Ads");
    Step();  // starts, and the mediation initializes
    // After the service's own handlers, as every caller's.
    IAdsService& ads = service;
    // The returned handles are kept in the fixture, so the recorders go on listening after this
    // method returns.
    listening.push_back(ads.OnAdStarted.Add([this] { raised.push_back("OnAdStarted"); }));
    listening.push_back(ads.OnAdClosed.Add([this] { raised.push_back("OnAdClosed"); }));
    listening.push_back(ads.RewardedAdResult.Add([this](bool r) { raised.push_back(fmt::format("Result {}", r)); }));
    listening.push_back(
        ads.OnRewardedVideoAvailableEvent.Add([this](bool r) { raised.push_back(fmt::format("Available {}", r)); }));
    return service;
  }

  // The analytics events with their parameters, one line each: "Name Mode=Normal Reason=SDK".
  std::vector<std::string> Sent() const {
    std::vector<std::string> lines;
    // The parameters follow the name in the order in which their container yields them. Each value
    // must hold a string, as std::get throws for any other alternative and the test would fail
    // there.
    for (const auto& s : analytics->sent) {
      std::string line = s.eventName;
      for (const auto& [name, value] : s.parameters) line += " " + name + "=" + std::get<std::string>(value);
      lines.push_back(line);
    }
    return lines;
  }
  // Counts frames at 60 a second, and the added half rounds to the nearest one: 1.1 s gives 66.5,
  // cut to 66 frames. Without it, a product just under a whole number would lose a frame.
  void StepRealSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // The caller's pattern: subscribe to the result, count the rewards, remove the handler on the
  // first result, whatever it is.
  std::shared_ptr<int> SubscribeCaller(IAdsService& ads) {
    // Shared, because the handler writes the count long after this method has returned and the
    // test reads it at the end.
    auto rewards = std::make_shared<int>(0);
    // Allocated before Add so that the handler can capture it, and filled with the handle that Add
    // returns. The handler thus owns its own subscription, which keeps it listening until the
    // first result resets it.
    auto subscription = std::make_shared<Engine::Subscription>();
    *subscription = ads.RewardedAdResult.Add([rewards, subscription](bool result) {
      // A false result also ends the wait, so the count can reach 1 at most.
      if (result) ++*rewards;
      subscription->Reset();
    });
    return rewards;
  }
};

using Lines = std::vector<std::string>;

TEST_F(AdsServiceTest, starting_gives_consent_initializes_the_sdk_and_logs_its_answer) {
  // The single frame stepped in Service() is enough for the whole initialization to finish.
  Service();
  EXPECT_TRUE(mediation.HasUserConsent());
  EXPECT_TRUE(mediation.IsAgeRestrictedUser());
  EXPECT_FALSE(mediation.DoNotSell());
  EXPECT_TRUE(mediation.IsInitialized());
  EXPECT_TRUE(log.Contains("Ads SDK initialized: true")) << log.Text();
}

TEST_F(AdsServiceTest, a_failed_initialization_is_only_logged) {
  // Set before Service(), because the initialization that should fail runs inside it.
  mediation.SetFill(Engine::AdFill::Offline);
  auto& ads = Service();
  EXPECT_TRUE(log.Contains("Ads SDK initialized: false, error: No network connection")) << log.Text();
  EXPECT_FALSE(ads.RewardedVideoReady());
  EXPECT_TRUE(analytics->sent.empty());
}

TEST_F(AdsServiceTest, a_video_watched_to_its_reward_pauses_rewards_the_caller_and_resumes) {
  auto& ads = Service();
  ASSERT_TRUE(ads.RewardedVideoReady());
  auto rewards = SubscribeCaller(ads);
  // The event, the pause, the stored name and the SDK request all happen inside this call, so they
  // are checked before any frame is stepped.
  ads.ShowRewardedAd("ActionButton");
  EXPECT_EQ(Sent(), Lines{"ShowRewarded_ActionButton Mode=Normal"});
  EXPECT_EQ(pause->calls, Lines{"Pause"});  // without the pause menu
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(ads.LastAdName(), "ActionButton");
  EXPECT_EQ(mediation.RequestedPlacements(), Lines{"ActionButton"});

  // The video opens on the next frame, and only then is OnAdStarted raised.
  Step();
  EXPECT_EQ(raised, Lines{"OnAdStarted"});
  EXPECT_TRUE(log.Contains("Reward video advertising has shown successful."));
  StepRealSeconds(0.5);  // the video runs on real time while the game stands still
  EXPECT_EQ(mediation.ShownAd()->placement, "ActionButton");
  EXPECT_TRUE(pause->IsPaused());

  // With the two earlier steps this makes 1 + 30 + 30 = 61 frames, just past the one-second video.
  StepRealSeconds(0.5);
  // A rewarded video also sends the interstitial's close event, and sends it twice: once with the
  // close and again after the reward. A video without a reward sends it once.
  EXPECT_EQ(Sent(), (Lines{"ShowRewarded_ActionButton Mode=Normal", "InterstitialAdClosed_ActionButton Mode=Normal",
                           "RewardedAdClosed_ActionButton Mode=Normal",
                           "InterstitialAdClosed_ActionButton Mode=Normal"}));
  // The close arrives before the reward, so a caller hears OnAdClosed first and Result true after
  // it. The reward then brings a second OnAdClosed, which listeners have to tolerate.
  EXPECT_EQ(raised, (Lines{"OnAdStarted", "OnAdClosed", "Available true", "Result true", "OnAdClosed"}));
  // The game is resumed three times for one pause, so Continue must be harmless when the game
  // already runs.
  EXPECT_EQ(pause->calls, (Lines{"Pause", "Continue", "Continue", "Continue"}));
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(*rewards, 1);
  // The last-game count goes up with the reward, even though no game was started here.
  EXPECT_EQ(ads.DisplayedRVAmountLastGame(), 1);
  EXPECT_EQ(ads.DisplayedRVAmount(), 0);  // until the game ends
  EXPECT_TRUE(log.Contains("Reward video advertising has been closed."));
  EXPECT_FALSE(mediation.ShownAd());
}

TEST_F(AdsServiceTest, a_video_closed_early_resumes_the_game_answers_false_and_grants_no_later_reward) {
  // The video opens as usual but is closed before its reward.
  mediation.SetFill(Engine::AdFill::ClosedEarly);
  auto& ads = Service();
  auto rewards = SubscribeCaller(ads);
  ads.ShowRewardedAd("TrapsInGame");
  StepRealSeconds(1.0);
  EXPECT_EQ(Sent(), (Lines{"ShowRewarded_TrapsInGame Mode=Normal", "InterstitialAdClosed_TrapsInGame Mode=Normal",
                           "RewardedAdClosed_TrapsInGame Mode=Normal"}));
  // OnAdStarted and OnAdClosed come as for a full video, but the answer is false and no second
  // OnAdClosed follows.
  EXPECT_EQ(raised, (Lines{"OnAdStarted", "OnAdClosed", "Available true", "Result false"}));
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_EQ(*rewards, 0);
  EXPECT_EQ(ads.DisplayedRVAmountLastGame(), 0);

  // The caller stopped waiting, so the next reward, asked for by someone else, is not its own.
  mediation.SetFill(Engine::AdFill::Fill);
  ads.ShowRewardedAd("ShowRewarded_PuzleDescription_Button");
  StepRealSeconds(1.1);
  // The caller's handler removed itself on the earlier false, so this reward passes it by. The
  // fixture's recorder still hears it, as the last check shows.
  EXPECT_EQ(*rewards, 0);
  EXPECT_EQ(ads.DisplayedRVAmountLastGame(), 1);
  EXPECT_EQ(std::count(raised.begin(), raised.end(), "Result true"), 1);
}

TEST_F(AdsServiceTest, a_video_that_fails_to_show_closes_and_answers_false) {
  // With this fill a video counts as ready and fails only when it is to be displayed, which is why
  // the readiness check below passes.
  mediation.SetFill(Engine::AdFill::Error);
  auto& ads = Service();
  ASSERT_TRUE(ads.RewardedVideoReady());
  auto rewards = SubscribeCaller(ads);
  ads.ShowRewardedAd("ActionButton");
  Step();
  EXPECT_TRUE(log.Contains("Reward video advertising show failed, the error message:The ad failed to display"))
      << log.Text();
  EXPECT_EQ(Sent(), (Lines{"ShowRewarded_ActionButton Mode=Normal", "InterstitialAdClosed_ActionButton Mode=Normal",
                           "RewardedAdClosed_ActionButton Mode=Normal"}));
  // There is no OnAdStarted, as the video never opened. Listeners may therefore get a close
  // without a start.
  EXPECT_EQ(raised, (Lines{"OnAdClosed", "Available true", "Result false"}));
  // The failure resumes twice where a rewarded video resumes three times, since the reward's own
  // Continue is missing.
  EXPECT_EQ(pause->calls, (Lines{"Pause", "Continue", "Continue"}));
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(*rewards, 0);
}

TEST_F(AdsServiceTest, a_show_refused_while_another_is_up_answers_false_and_the_first_keeps_its_reward) {
  auto& ads = Service();
  ads.ShowRewardedAd("First");
  Step();
  // Refused at the SDK while First is showing; the refusal must neither close the running video
  // nor take its reward.
  ads.ShowRewardedAd("Second");  // the first is still on screen
  Step();
  StepRealSeconds(1.0);
  // Keeps only the Result lines, as the starts and closes do not matter here. A find limited to
  // position 0 works as a starts-with test.
  const Lines results = [&] {
    Lines r;
    for (const auto& line : raised)
      if (line.rfind("Result", 0) == 0) r.push_back(line);
    return r;
  }();
  // The result event carries just a bool and no placement, so whoever waits for First also hears
  // the false meant for Second.
  EXPECT_EQ(results, (Lines{"Result false", "Result true"}));
  EXPECT_EQ(ads.DisplayedRVAmountLastGame(), 1);
}

// One reason for having no video: the fill that causes it and the Reason text analytics should
// receive.
struct NotReadyCase {
  Engine::AdFill fill;
  const char* reason;
};
class AdsNotReadyTest : public AdsServiceTest, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(AdsNotReadyTest, an_attempt_without_a_video_only_reports_why) {
  mediation.SetFill(GetParam().fill);
  auto& ads = Service();
  EXPECT_FALSE(ads.RewardedVideoReady());
  // The Try calls look for a ready ad first. Without one they send a single Fail event and stop
  // before the pause and the SDK request.
  ads.TryShowRewarded("ActionButton");
  ads.TryShowInterstitial("Menu");
  // Gives a wrongly started show a frame in which to open and reveal itself in the empty checks
  // below.
  Step();
  // Held as std::string so that the literals below can be joined to it with +.
  const std::string reason = GetParam().reason;
  EXPECT_EQ(Sent(), (Lines{"Fail_ShowRewarded_ActionButton Mode=Normal Reason=" + reason,
                           "Fail_ShowInterstitial_Menu Mode=Normal Reason=" + reason}));
  EXPECT_TRUE(pause->calls.empty());
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(mediation.RequestedPlacements().empty());
}
// An SDK without an ad to give reports SDK, while a lost network reports NotConnection.
INSTANTIATE_TEST_SUITE_P(Reasons, AdsNotReadyTest,
                         ::testing::Values(NotReadyCase{Engine::AdFill::NoFill, "SDK"},
                                           NotReadyCase{Engine::AdFill::Offline, "NotConnection"}));

TEST_F(AdsServiceTest, the_prefix_goes_before_every_placement_in_events_and_in_the_sdk) {
  auto& ads = Service("Episode2_");
  ads.ShowRewardedAd("ActionButton");
  StepRealSeconds(1.1);
  // This attempt is refused, so the failure event is covered as well. It adds no placement to the
  // SDK's list and leaves LastAdName at the first ad.
  ads.TryShowRewarded("TrapsInGame");
  EXPECT_EQ(mediation.RequestedPlacements(), Lines{"Episode2_ActionButton"});
  EXPECT_EQ(ads.LastAdName(), "Episode2_ActionButton");
  EXPECT_EQ(Sent(), (Lines{"ShowRewarded_Episode2_ActionButton Mode=Normal",
                           "InterstitialAdClosed_Episode2_ActionButton Mode=Normal",
                           "RewardedAdClosed_Episode2_ActionButton Mode=Normal",
                           "InterstitialAdClosed_Episode2_ActionButton Mode=Normal",
                           "Fail_ShowRewarded_Episode2_TrapsInGame Mode=Normal Reason=SDK"}));
}

TEST_F(AdsServiceTest, a_reward_in_a_ghost_game_is_sent_as_training) {
  // Ghost is the case in which the mode is reported as Training instead of Normal.
  settings->SetDifficultyMode(Data::DifficultyMode::Ghost);
  auto& ads = Service();
  ads.ShowRewardedAd("ActionButton");
  StepRealSeconds(1.1);
  // Stops the test if the count is off, because the loop below would pass on an empty list without
  // checking anything.
  ASSERT_EQ(analytics->sent.size(), 4u);
  for (const auto& s : analytics->sent)
    EXPECT_EQ(s.parameters, (Analytics::AnalyticsParameters{{"Mode", std::string("Training")}})) << s.eventName;
}

TEST_F(AdsServiceTest, totals_count_the_ended_games_and_the_last_game_counts_restart_with_each_game) {
  auto& ads = Service();
  // Begins a game with both last-game counts at zero; the totals are touched only when the game
  // ends.
  restarter->StartGame();
  for (int i = 0; i < 2; ++i) {
    ads.ShowRewardedAd("ActionButton");
    StepRealSeconds(1.1);
  }
  ads.ShowInterstitialAd("Menu", true);
  StepRealSeconds(1.1);
  EXPECT_EQ(ads.DisplayedRVAmountLastGame(), 2);
  EXPECT_EQ(ads.DisplayedInterstitialAmountLastGame(), 1);
  // Still zero after three ads, since the running game has not yet been added.
  EXPECT_EQ(ads.DisplayedRVAmount(), 0);
  EXPECT_EQ(ads.DisplayedInterstitialAmount(), 0);

  // Adds the game's counts to the totals: 0 + 2 videos and 0 + 1 interstitial.
  restarter->EndGame();
  EXPECT_EQ(ads.DisplayedRVAmount(), 2);
  EXPECT_EQ(ads.DisplayedInterstitialAmount(), 1);
  // Clears the last-game counts but not the totals, so the next end gives 2 + 1 = 3 videos and 1 +
  // 0 = 1 interstitial.
  restarter->StartGame();
  EXPECT_EQ(ads.DisplayedRVAmountLastGame(), 0);
  EXPECT_EQ(ads.DisplayedInterstitialAmountLastGame(), 0);
  ads.ShowRewardedAd("ActionButton");
  StepRealSeconds(1.1);
  restarter->EndGame();
  EXPECT_EQ(ads.DisplayedRVAmount(), 3);
  EXPECT_EQ(ads.DisplayedInterstitialAmount(), 1);
}

TEST_F(AdsServiceTest, the_game_runs_after_the_close_even_when_it_was_paused_before_the_video) {
  auto& ads = Service();
  pause->PauseGame(true, {}).Forget();
  ads.ShowRewardedAd("ActionButton");
  StepRealSeconds(1.1);
  EXPECT_FALSE(pause->IsPaused());
  EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(pause->calls.front(), "PauseWithMenu");
  EXPECT_EQ(std::count(pause->calls.begin(), pause->calls.end(), "PauseWithMenu"), 1);  // never shown by the ad
}

TEST_F(AdsServiceTest, an_interstitial_waits_for_the_minimum_rate_unless_forced) {
  auto& ads = Service();
  ads.ShowInterstitialAd("Menu", false);  // within 30 s of game time of the start
  EXPECT_TRUE(analytics->sent.empty());
  EXPECT_TRUE(mediation.RequestedPlacements().empty());

  // Forcing skips the wait, and the close then begins a new 30 s span.
  ads.ShowInterstitialAd("Menu", true);
  StepRealSeconds(1.1);
  // An interstitial sends one show and one close event, without the rewarded close or the doubled
  // one.
  EXPECT_EQ(Sent(), (Lines{"ShowInterstitial_Menu Mode=Normal", "InterstitialAdClosed_Menu Mode=Normal"}));
  EXPECT_EQ(raised, (Lines{"OnAdStarted", "OnAdClosed"}));
  EXPECT_TRUE(log.Contains("Interstital advertising has been closed."));
  EXPECT_TRUE(log.Contains("Interstitial advertising notification Opened, error: "));
  const double closedAt = ads.LastAdTime();

  // With the few frames since the close this is still under 30 s, so the unforced call must send
  // nothing and the count stays at 2.
  StepSeconds(29.0);
  ads.ShowInterstitialAd("Menu", false);
  EXPECT_EQ(analytics->sent.size(), 2u);
  // Brings the wait to a little over 30 s, which the assertion confirms before the call that
  // should now go through.
  StepSeconds(1.1);
  ASSERT_GE(Engine::Time::GameTime() - closedAt, 30.0);
  ads.ShowInterstitialAd("Menu", false);
  EXPECT_EQ(analytics->sent.size(), 3u);
  EXPECT_EQ(pause->calls.back(), "Pause");
}

TEST_F(AdsServiceTest, an_interstitial_that_fails_logs_its_error_and_closes) {
  mediation.SetFill(Engine::AdFill::NoFill);
  auto& ads = Service();
  // ShowInterstitialAd goes to the SDK even when there is no ad to show, unlike
  // TryShowInterstitial, so the failure comes back from there.
  ads.ShowInterstitialAd("Menu", true);
  Step();
  EXPECT_TRUE(log.Contains("Interstital advertising show failed, the error message:No fill")) << log.Text();
  // A failed interstitial closes without having started and is not counted as displayed.
  EXPECT_EQ(raised, Lines{"OnAdClosed"});
  EXPECT_EQ(ads.DisplayedInterstitialAmountLastGame(), 0);
  EXPECT_FALSE(pause->IsPaused());
}

TEST_F(AdsServiceTest, the_level_file_decides_what_the_networks_answer) {
  Engine::Testing::TempFolder folder;
  // Each temporary stream closes its file at the end of its statement, so both files are complete
  // when the level is opened.
  std::ofstream(folder / "level.json") << R"({"name": "Ads", "scenes": []})";
  std::ofstream(folder / "ads.json") << R"({"fill": "offline"})";
  // The level must be in place before Service() builds the scene. Its ads.json then wins over the
  // Fill that the fixture gave the mediation.
  level = Engine::LevelLoader::Open(folder.Path());
  auto& ads = Service();
  EXPECT_FALSE(ads.RewardedVideoReady());
  ads.TryShowRewarded("ActionButton");
  EXPECT_EQ(Sent(), Lines{"Fail_ShowRewarded_ActionButton Mode=Normal Reason=NotConnection"});
}

TEST_F(AdsServiceTest, a_destroyed_service_hears_nothing_more) {
  auto& ads = Service();
  ads.ShowRewardedAd("ActionButton");
  // The object is only marked here and is still alive for the frame that follows. After that frame
  // ads refers to a destroyed component and must not be used.
  runtime.Destroy(Find("Ads"));
  Step();  // the video opens, then the service goes at the end of the frame
  StepRealSeconds(1.1);
  EXPECT_EQ(raised, Lines{"OnAdStarted"});
  // Only the show event was sent: the video closed after the service had gone, so no close event
  // follows.
  EXPECT_EQ(analytics->sent.size(), 1u);
  // The restarter outlives the service, so a handler left on it would run on a destroyed object
  // here.
  restarter->StartGame();  // no handler left behind
  restarter->EndGame();
}

}  // namespace
}  // namespace Orvalis::Testing
