/*
 * Drives an AdMediation frame by frame and checks which notifications, answers and log lines come
 * out, and when. The fixture installs the mediation through a Scope, steps it with a Runtime and
 * an AdMediationSystem, and writes each notification into `heard` as one line of text. A show call
 * changes ShownAd() at once, but its notification arrives only with a later runtime step, so the
 * tests step before they read `heard`. Apart from the tests about initialization itself, a show is
 * preceded by Initialized(), which configures, initializes and steps once. The last two tests
 * build their own mediation, one for nested scopes and one for settings read from a level folder.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdMediationSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/level/LevelLoader.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// A runtime stepping an installed mediation, with every notification written down as
// "Rewarded Opened Bonus" or "Interstitial Error Bonus: No fill".
struct AdMediationTest : ::testing::Test {
  // Members are built from top to bottom and destroyed in reverse, so the order matters: the
  // mediation exists before the scope that installs it, and the runtime before the system that
  // takes it. The subscriptions come last, so they end before `heard` and the mediation go away.
  LogCapture log;
  AdMediation mediation;
  AdMediation::Scope scope{mediation};
  Runtime runtime;
  AdMediationSystem system{runtime};
  std::vector<std::string> heard;
  // The handler captures `this` and appends to `heard`, which is why `heard` has to be declared
  // above it.
  Subscription rewarded = mediation.OnRewardedAdEvent.Add([this](const AdNotification& n) { Hear("Rewarded", n); });
  Subscription interstitial =
      mediation.OnInterstitialAdEvent.Add([this](const AdNotification& n) { Hear("Interstitial", n); });

  void Hear(const char* format, const AdNotification& n) {
    // An Opened notification for "Bonus" gives "Rewarded Opened Bonus"; an error with the
    // description "No fill" gives "Rewarded Error Bonus: No fill". The colon appears only when
    // there is a description.
    std::string line = std::string(format) + " " + NameOf(n.kind) + " " + n.placement;
    if (!n.errorDescription.empty()) line += ": " + n.errorDescription;
    heard.push_back(line);
  }
  // Settings go in before Initialize(), and the step is needed because initialization is completed
  // by the frame loop. After a successful fill the mediation is ready to show when this returns.
  void Initialized(AdFill fill, float adSeconds = 1.0f) {
    mediation.Configure(AdMediationSettings{fill, adSeconds});
    mediation.Initialize();
    runtime.Step();
  }
  // Frames of 1/60 s for this many seconds.
  void StepSeconds(double seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(AdMediationTest, initialization_answers_its_callback_at_the_next_frame) {
  // A list and not a single string, so a callback that ran on both steps would show up as two
  // entries. On success the entry is "ok" plus the error text, so a bare "ok" also proves the
  // error was empty.
  std::vector<std::string> answers;
  mediation.SetInitializationCallback(
      [&](bool success, const std::string& error) { answers.push_back((success ? "ok" : "failed: ") + error); });
  mediation.Initialize();
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(mediation.IsRewardedAdReady());
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(answers, std::vector<std::string>{"ok"});
  EXPECT_TRUE(mediation.IsInitialized());
  EXPECT_TRUE(mediation.IsRewardedAdReady());
  EXPECT_TRUE(mediation.IsInterstitialReady());
}

TEST_F(AdMediationTest, offline_initialization_fails_and_nothing_is_ready) {
  // The fill is set before Initialize(), since it decides how the initialization ends at the next
  // step.
  mediation.SetFill(AdFill::Offline);
  std::string answer;
  mediation.SetInitializationCallback([&](bool success, const std::string& error) { answer = success ? "ok" : error; });
  mediation.Initialize();
  runtime.Step();
  EXPECT_EQ(answer, "No network connection");
  EXPECT_FALSE(mediation.IsRewardedAdReady());
  EXPECT_EQ(mediation.InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(AdMediationTest, a_rewarded_video_stays_up_for_its_real_time_while_the_game_is_paused) {
  Initialized(AdFill::Fill, 2.0f);
  // With the time scale at zero game time stands still, so the ad can only run out if its length
  // is counted in unscaled time.
  Time::SetTimeScale(0.0f);
  mediation.ShowRewardedAd("Bonus");
  ASSERT_TRUE(mediation.ShownAd());
  EXPECT_EQ(mediation.ShownAd()->placement, "Bonus");
  EXPECT_EQ(mediation.ShownAd()->format, AdFormat::Rewarded);
  EXPECT_TRUE(heard.empty());  // delivered by the frame loop, never inside the call
  runtime.Step();
  EXPECT_EQ(heard, std::vector<std::string>{"Rewarded Opened Bonus"});
  EXPECT_TRUE(log.Contains("Ad shown: rewarded video 'Bonus'")) << log.Text();
  // 1.9 s is 114 frames, 115 with the step above, or about 1.92 s of the 2 s video: still up. The
  // 6 frames of the next 0.1 s bring it to 121, just past the end.
  StepSeconds(1.9);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(mediation.ShownAd());
  StepSeconds(0.1);
  // The reward is announced before the close, so a handler waiting for Closed already knows
  // whether the reward was earned.
  EXPECT_EQ(heard, (std::vector<std::string>{"Rewarded Opened Bonus", "Rewarded RewardEarned Bonus",
                                             "Rewarded Closed Bonus"}));
  EXPECT_FALSE(mediation.ShownAd());
  EXPECT_TRUE(log.Contains("Ad closed: rewarded video 'Bonus'")) << log.Text();
  EXPECT_TRUE(mediation.IsRewardedAdReady());  // the next one was loaded meanwhile
  EXPECT_EQ(mediation.RequestedPlacements(), std::vector<std::string>{"Bonus"});
}

// Readiness and reachability are separate answers: NoFill has a network but no ad, while Error
// claims to be ready and fails only when shown.
struct FillCase {
  AdFill fill;
  bool ready;
  bool reachable;
  std::vector<std::string> rewarded;      // heard after a rewarded show and 1 s
  std::vector<std::string> interstitial;  // heard after an interstitial show and 1 s
};
class AdFillTest : public AdMediationTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdFillTest, each_fill_answers_its_readiness_and_notifications) {
  const FillCase& c = GetParam();
  Initialized(c.fill);
  EXPECT_EQ(mediation.IsRewardedAdReady(), c.ready);
  EXPECT_EQ(mediation.IsInterstitialReady(), c.ready);
  EXPECT_EQ(mediation.InternetReachability() != NetworkReachability::NotReachable, c.reachable);
  mediation.ShowRewardedAd("Bonus");
  // 66 frames, enough for the default 1 s ad to open and close. No ad may be left up here, or the
  // interstitial below would be refused as a second one.
  StepSeconds(1.1);
  EXPECT_EQ(heard, c.rewarded);
  EXPECT_FALSE(mediation.ShownAd());
  // Cleared so that the second comparison sees only what the interstitial sends.
  heard.clear();
  mediation.ShowInterstitial("Break");
  StepSeconds(1.1);
  EXPECT_EQ(heard, c.interstitial);
}
// Interstitials have no RewardEarned in any case, so Fill and ClosedEarly give the same two lines
// for them. In the three failing cases a show answers with a single Error and no Opened or Closed.
INSTANTIATE_TEST_SUITE_P(
    Fills, AdFillTest,
    ::testing::Values(
        FillCase{AdFill::Fill, true, true,
                 {"Rewarded Opened Bonus", "Rewarded RewardEarned Bonus", "Rewarded Closed Bonus"},
                 {"Interstitial Opened Break", "Interstitial Closed Break"}},
        FillCase{AdFill::ClosedEarly, true, true,
                 {"Rewarded Opened Bonus", "Rewarded Closed Bonus"},
                 {"Interstitial Opened Break", "Interstitial Closed Break"}},
        FillCase{AdFill::Error, true, true,
                 {"Rewarded Error Bonus: The ad failed to display"},
                 {"Interstitial Error Break: The ad failed to display"}},
        FillCase{AdFill::NoFill, false, true, {"Rewarded Error Bonus: No fill"}, {"Interstitial Error Break: No fill"}},
        FillCase{AdFill::Offline, false, false,
                 {"Rewarded Error Bonus: No network connection"},
                 {"Interstitial Error Break: No network connection"}}));

TEST_F(AdMediationTest, a_closed_early_video_closes_halfway_without_its_reward) {
  // Half of 2 s is 1 s. The checks stand on both sides of it: 54 frames (0.9 s) with the ad still
  // up, then 12 more (1.1 s in all) with it gone.
  Initialized(AdFill::ClosedEarly, 2.0f);
  mediation.ShowRewardedAd("Bonus");
  StepSeconds(0.9);
  EXPECT_TRUE(mediation.ShownAd());
  StepSeconds(0.2);
  EXPECT_FALSE(mediation.ShownAd());
  EXPECT_EQ(heard, (std::vector<std::string>{"Rewarded Opened Bonus", "Rewarded Closed Bonus"}));
}

TEST_F(AdMediationTest, a_show_while_an_ad_is_up_fails_and_leaves_the_first_playing) {
  Initialized(AdFill::Fill, 1.0f);
  mediation.ShowRewardedAd("First");
  runtime.Step();
  // The refused show still answers by notification, under its own placement, and does not replace
  // the ad that ShownAd() reports.
  mediation.ShowRewardedAd("Second");
  runtime.Step();
  EXPECT_EQ(mediation.ShownAd()->placement, "First");
  EXPECT_EQ(heard, (std::vector<std::string>{"Rewarded Opened First", "Rewarded Error Second: Another ad is already showing"}));
}

TEST_F(AdMediationTest, a_handler_that_shows_the_next_ad_hears_it_in_a_later_frame) {
  Initialized(AdFill::Fill, 0.5f);
  Subscription again = mediation.OnRewardedAdEvent.Add([this](const AdNotification& n) {
    // The placement is tested too, because reacting to every Closed would start "Second" again
    // each time it ended.
    if (n.kind == AdEventKind::Closed && n.placement == "First") mediation.ShowRewardedAd("Second");
  });
  mediation.ShowRewardedAd("First");
  StepSeconds(0.5);
  // The 30 frames end with the close of "First", whose handler has already put "Second" up. Its
  // Opened must not be delivered within that same frame, so the last line heard is still the
  // close; one more step brings it.
  EXPECT_EQ(mediation.ShownAd()->placement, "Second");
  EXPECT_EQ(heard.back(), "Rewarded Closed First");
  runtime.Step();
  EXPECT_EQ(heard.back(), "Rewarded Opened Second");
}

TEST_F(AdMediationTest, showing_before_initialization_fails) {
  // Initialize() is never called here. The failure comes as an ordinary Error notification at the
  // next step, not as an exception.
  mediation.ShowRewardedAd("Bonus");
  runtime.Step();
  EXPECT_EQ(heard, std::vector<std::string>{"Rewarded Error Bonus: The SDK is not initialized"});
}

TEST_F(AdMediationTest, consent_flags_are_kept_as_given) {
  mediation.SetHasUserConsent(true);
  mediation.SetIsAgeRestrictedUser(true);
  mediation.SetDoNotSell(false);
  EXPECT_TRUE(mediation.HasUserConsent());
  EXPECT_TRUE(mediation.IsAgeRestrictedUser());
  EXPECT_FALSE(mediation.DoNotSell());
}

// A plain TEST without the fixture, because the fixture installs a mediation and Find() would then
// not be null. Find() answers null when nothing is installed, whereas Current() throws.
TEST(AdMediationInstall, a_scope_installs_and_restores_the_current_mediation) {
  EXPECT_EQ(AdMediation::Find(), nullptr);
  EXPECT_THROW(AdMediation::Current(), std::logic_error);
  AdMediation outer, inner;
  AdMediation::Scope outerScope(outer);
  {
    // The innermost scope wins. Its end puts back the mediation that was current before it, not
    // null.
    AdMediation::Scope innerScope(inner);
    EXPECT_EQ(&AdMediation::Current(), &inner);
  }
  EXPECT_EQ(&AdMediation::Current(), &outer);
}

TEST(AdMediationLevel, the_level_file_sets_the_fill_and_bad_values_keep_the_settings) {
  LogCapture log;
  Testing::TempFolder level;
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // level is opened.
  std::ofstream(level / "level.json") << R"({"name": "Ads", "scenes": []})";
  std::ofstream(level / "ads.json") << R"({"fill": "closed-early", "adSeconds": 4.5})";
  AdMediation mediation;
  // Opening a level applies ads.json to the installed mediation, so the scope has to be in place
  // before the first Open().
  AdMediation::Scope scope(mediation);
  Runtime runtime;
  LevelLoader::Open(level.Path());
  EXPECT_EQ(mediation.Settings().fill, AdFill::ClosedEarly);
  EXPECT_FLOAT_EQ(mediation.Settings().adSeconds, 4.5f);

  // Each key is judged by itself and gets its own message. What is kept are the values of the
  // previous load, closed-early and 4.5, not the defaults.
  std::ofstream(level / "ads.json") << R"({"fill": "lots", "adSeconds": -1, "colour": 3})";
  LevelLoader::Open(level.Path());
  EXPECT_EQ(mediation.Settings().fill, AdFill::ClosedEarly);
  EXPECT_FLOAT_EQ(mediation.Settings().adSeconds, 4.5f);
  EXPECT_TRUE(log.Contains("'fill' must be one of fill, no-fill, error, closed-early, offline; keeping closed-early"))
      << log.Text();
  EXPECT_TRUE(log.Contains("'adSeconds' must be a number from 0 to 3600; keeping 4.5")) << log.Text();
  EXPECT_TRUE(log.Contains("'colour' is not an advertising setting; skipped")) << log.Text();

  std::ofstream(level / "ads.json") << R"({"fill": )";
  LevelLoader::Open(level.Path());
  // The text is 9 characters long and ends where a value should begin, so the error is placed at
  // column 10, just past the end.
  EXPECT_TRUE(log.Contains("ads.json:1:10: malformed JSON")) << log.Text();
  EXPECT_TRUE(log.Contains("; advertising keeps its settings")) << log.Text();
  EXPECT_EQ(mediation.Settings().fill, AdFill::ClosedEarly);

  // A number out of range is this file's error, with its place, and not the manifest's.
  std::ofstream(level / "ads.json") << "{\n  \"adSeconds\": 1e400}";
  // The check that level.json is not blamed must see only the messages of this load. The reported
  // place, 2:16, is where the number starts on the second line: two spaces, eleven characters of
  // quoted key, a colon and a space come before it.
  log.Clear();
  LevelLoader::Open(level.Path());
  EXPECT_TRUE(log.Contains("ads.json:2:16: malformed JSON: the number 1e400 is out of range; advertising keeps its "
                           "settings"))
      << log.Text();
  EXPECT_FALSE(log.Contains("level.json")) << log.Text();
  EXPECT_FLOAT_EQ(mediation.Settings().adSeconds, 4.5f);
}

}  // namespace
}  // namespace Engine
