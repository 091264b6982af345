// Start-up: the launcher's wait for the splash (its end or 5 s of real time, paused or not), the
// game it then runs and the application token it cancels; the selector game; the start scene's
// scene selector over a level's build list.
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDoubles.h"
#include "flow/FlowSceneTest.h"
#include "game/GameLauncher.h"
#include "game/GameSceneSelector.h"
#include "game/GameSelector.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {
namespace {

// Fixture for the launcher tests: a splash double, a game double and a real GameLauncher that
// refers to both by path. The tests raise the splash's end and complete the game's answer by hand,
// so between steps they decide when each happens.
class GameLauncherTest : public FlowSceneTest {
 public:
  // Without a splash only the launcher's reference is left out; the Splash object still stands in
  // the scene, so a test can check that it was not played. The fragment carries its own trailing
  // comma, which keeps the JSON valid whether it is there or empty.
  void BuildLauncher(bool withSplash = true) {
    const std::string splash = withSplash ? R"("splashScreen": {"path": "Splash"},)" : "";
    Build(R"({"objects": [
        {"name": "Splash", "components": [{"type": "FakeSplash"}]},
        {"name": "Game", "components": [{"type": "FakeGame"}]},
        {"name": "Launcher", "components": [{"type": "GameLauncher", )" + splash +
          R"( "gameToLaunch": {"path": "Game"}}]}
    ]})");
  }
  FakeSplash& splash() { return At<FakeSplash>("Splash"); }
  FakeGame& game() { return At<FakeGame>("Game"); }
  // Real seconds since the splash was asked to play.
  double SinceSplash() { return Engine::Time::UnscaledTime() - splash().playedAt; }
  // Counts on the unscaled clock, so it also ends at time scale 0. The goal is fixed before
  // stepping: called 1 s after the splash began, 2.0 stops at the first frame that reaches 3 s.
  // The 1e-6 margin keeps rounding in the summed frame times from costing one more frame.
  void StepRealSeconds(double seconds) {
    const double until = SinceSplash() + seconds;
    while (SinceSplash() < until - 1e-6) Step();
  }
};

struct SplashCase {
  double splashEndsAfter;  // real seconds; negative: it never reports
  float timeScale;
  // Real seconds from the splash's play to the game's run: the smaller of splashEndsAfter and 5,
  // or 5 when the splash never reports.
  double gameStartsAfter;
};
// googletest prints the parameter of a case through this operator, so a failure names its timing
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SplashCase& c) {
  return out << "splash ends after " << c.splashEndsAfter << " s at time scale " << c.timeScale;
}
class GameLauncherTimingTest : public GameLauncherTest, public testing::WithParamInterface<SplashCase> {};

TEST_P(GameLauncherTimingTest, the_game_starts_when_the_splash_ends_or_after_5_s_of_real_time) {
  const SplashCase& c = GetParam();
  BuildLauncher();
  // Set before the first step, so the frames of the wait all run at this scale. At 0 the scaled
  // clock stands still while UnscaledTime goes on.
  Engine::Time::SetTimeScale(c.timeScale);
  Step();
  ASSERT_EQ(splash().plays, 1);
  // Past both the 5 s limit and the latest splash end at 8 s, so a late end is really raised and
  // would show up as a second run.
  const double stop = 9.0;
  while (SinceSplash() < stop) {
    // Raises the end on one frame only. With frames of 1/60 s, an end at 1.0 is met on frame 60,
    // and frame 61 at about 1.017 is already outside the 0.01 s window. A negative time skips the
    // raise altogether.
    if (c.splashEndsAfter >= 0 && SinceSplash() >= c.splashEndsAfter - 1e-6 && SinceSplash() < c.splashEndsAfter + 0.01)
      splash().OnSplashFinished.Raise();
    Step();
  }
  ASSERT_EQ(game().runs, 1) << log.Text();
  // One millisecond is far less than a frame, so a game started even one frame late fails here.
  EXPECT_NEAR(game().startedAt - splash().playedAt, c.gameStartsAfter, 1e-3);
  // The launcher must hand on the application's own token, since that is the one cancelled when
  // the game returns.
  EXPECT_EQ(game().token, tokens->GetToken());
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}
// An end before the limit, an end after it and no end at all. The last two cases repeat the late
// and the early end at time scale 0, where a wait on scaled time would never time out.
INSTANTIATE_TEST_SUITE_P(Splashes, GameLauncherTimingTest,
                         testing::Values(SplashCase{1.0, 1.0f, 1.0}, SplashCase{8.0, 1.0f, 5.0},
                                         SplashCase{-1.0, 1.0f, 5.0}, SplashCase{8.0, 0.0f, 5.0},
                                         SplashCase{1.0, 0.0f, 1.0}));

TEST_F(GameLauncherTest, a_splash_ending_twice_ends_the_wait_once_and_a_late_end_changes_nothing) {
  BuildLauncher();
  Step();
  splash().OnSplashFinished.Raise();
  splash().OnSplashFinished.Raise();
  // No step lies between the raises and this check: the first raise starts the game before it
  // returns, and the second finds the wait already over.
  EXPECT_EQ(game().runs, 1);
  StepRealSeconds(6.0);  // the abandoned time-out does not start it again
  splash().OnSplashFinished.Raise();
  EXPECT_EQ(game().runs, 1);
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(GameLauncherTest, the_application_token_is_cancelled_and_the_application_quits_when_the_game_returns) {
  BuildLauncher();
  Step();
  // Kept from before the game runs, so the checks below look at the token that was current at
  // launch and not at one fetched after the cancellation.
  const Engine::CancellationToken app = tokens->GetToken();
  splash().OnSplashFinished.Raise();
  StepRealSeconds(2.0);
  EXPECT_FALSE(app.IsCancellationRequested());
  EXPECT_FALSE(runtime.QuitRequested());
  // Completes the pending run. The launcher cancels and quits within this call, with no further
  // step, and does so even though the answer is false.
  game().answer.SetResult(false);
  EXPECT_TRUE(app.IsCancellationRequested());
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(GameLauncherTest, without_a_splash_the_game_starts_at_once_and_the_gap_is_reported) {
  BuildLauncher(false);
  Step();
  // One step is enough: with no splash to wait for, the 5 s limit plays no part.
  EXPECT_EQ(game().runs, 1);
  EXPECT_EQ(splash().plays, 0);
  EXPECT_TRUE(log.Contains("'splashScreen' is not set")) << log.Text();
}

class GameSelectorTest : public FlowSceneTest {};

TEST_F(GameSelectorTest, runs_only_the_first_game_and_answers_true_even_when_it_answers_false) {
  Build(R"({"objects": [
      {"name": "First", "components": [{"type": "FakeGame"}]},
      {"name": "Second", "components": [{"type": "FakeGame"}]},
      {"name": "Third", "components": [{"type": "FakeGame"}]},
      {"name": "Selector", "components": [{"type": "GameSelector",
          "games": [{"path": "First"}, {"path": "Second"}, {"path": "Third"}]}]}
  ]})");
  Engine::CancellationTokenSource source;
  // The first game is started inside this call, which is why its token can be checked below
  // without a step. The returned task stays pending until that game answers.
  Engine::Task<bool> played = At<Game::GameSelector>("Selector").PlayGameSequence(source.Token());
  EXPECT_FALSE(played.IsCompleted());
  EXPECT_EQ(At<FakeGame>("First").token, source.Token());
  // The game's own answer is dropped: false goes in here, yet the sequence completes with true and
  // the second and third games stay at zero runs.
  At<FakeGame>("First").answer.SetResult(false);
  ASSERT_TRUE(played.IsCompletedSuccessfully());
  EXPECT_TRUE(played.Result());
  EXPECT_EQ(At<FakeGame>("First").runs, 1);
  EXPECT_EQ(At<FakeGame>("Second").runs, 0);
  EXPECT_EQ(At<FakeGame>("Third").runs, 0);
}

TEST_F(GameSelectorTest, an_empty_list_is_an_error_and_answers_false) {
  Build(R"({"objects": [{"name": "Selector", "components": [{"type": "GameSelector"}]}]})");
  // The scene gives no "games" field, so the list is empty. The task is then complete on return
  // and holds false as a normal result; it does not fail.
  Engine::Task<bool> played = At<Game::GameSelector>("Selector").PlayGameSequence({});
  ASSERT_TRUE(played.IsCompletedSuccessfully());
  EXPECT_FALSE(played.Result());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "Selection Out Of Range Of Games");
}

struct SceneListCase {
  // Raw JSON text, pasted unchanged as the field's value, so it must be a valid array.
  const char* list;      // the selector's gameLoadScenes
  // "Start" when no listed name is in the build, because the start scene then stays loaded.
  const char* expected;  // the scene loaded afterwards
};
std::ostream& operator<<(std::ostream& out, const SceneListCase& c) { return out << c.list; }
class GameSceneSelectorTest : public Engine::Testing::SceneTest,
                              public testing::WithParamInterface<SceneListCase> {
 public:
  Engine::Testing::TempFolder folder;
  // Creates the parent folders first, as a stream cannot open a file in a missing one. The
  // temporary stream closes at the end of its statement, so the text is on disk before the level
  // is loaded.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative) << text;
  }
};

TEST_P(GameSceneSelectorTest, loads_the_first_listed_scene_of_the_build_in_place_of_the_start_scene) {
  // The build holds Start, B and C. The names A and Z used by the cases are absent from it, so the
  // selector has to pass over them.
  Write("level.json", R"({"name": "StartUp", "scenes": [{"name": "Start", "file": "scenes/Start.json"},
                                                         {"name": "B", "file": "scenes/B.json"},
                                                         {"name": "C", "file": "scenes/C.json"}]})");
  Write("scenes/Start.json", std::string(R"({"objects": [{"name": "Selector", "components": [
      {"type": "GameSceneSelector", "gameLoadScenes": )") + GetParam().list + "}]}]}");
  Write("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
  Write("scenes/C.json", R"({"objects": [{"name": "InC"}]})");
  LoadLevel(folder.Path());
  Step(2);
  std::vector<std::string> loaded;
  // Leaves out the scene named "Test" and the persistent scene. Comparing the whole remaining
  // list, not just looking for a name, also proves that the start scene was unloaded when another
  // took its place.
  for (Engine::Scene* s : runtime.LoadedScenes())
    if (s->Name() != "Test" && s != &runtime.DontDestroyOnLoadScene()) loaded.push_back(s->Name());
  EXPECT_EQ(loaded, (std::vector<std::string>{GetParam().expected}));
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}
// The selector's order decides, not the build's: ["C", "B"] loads C although B comes earlier in
// the build. A list without a match and an empty list both keep Start, with nothing logged.
INSTANTIATE_TEST_SUITE_P(Lists, GameSceneSelectorTest,
                         testing::Values(SceneListCase{R"(["A", "B"])", "B"}, SceneListCase{R"(["C", "B"])", "C"},
                                         SceneListCase{R"(["A", "Z"])", "Start"}, SceneListCase{"[]", "Start"}));

}  // namespace
}  // namespace Orvalis::Testing
