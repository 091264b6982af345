// The start-up splash video: a clip played to its end, clips that fail, and the launcher waiting
// on a real splash (its end, or 5 s of real time while the video plays on, paused or not).
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "flow/FlowSceneTest.h"
#include "game/GameDoubles.h"
#include "game/GameLauncher.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "support/TempFolder.h"
#include "world/VideoSplashScreen.h"

namespace Orvalis::Testing {
namespace {

// The player says on the log what a viewer would see; anything above that is a fault here.
template <class Lines>
bool NothingButInfo(const Lines& lines) {
  for (const auto& line : lines)
    if (line.level > Engine::LogLevel::Info) return false;
  return true;
}

class SplashSceneTest : public FlowSceneTest {
 public:
  Engine::VideoSystem videos{runtime};
  Engine::Testing::TempFolder folder;
  int finished = 0;
  Engine::Subscription counting;

  SplashSceneTest() { level = Engine::LevelLoader(folder.Path()); }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative) << text;
  }
  // A splash object carrying its player and a clip of that length, whose file exists or not.
  // `extra` adds objects to the scene.
  void BuildSplash(double seconds, bool fileExists = true, const std::string& extra = "") {
    Write("videos/Intro.json",
          R"({"type": "VideoClip", "duration": )" + std::to_string(seconds) + R"(, "file": "videos/Intro.mp4"})");
    if (fileExists) Write("videos/Intro.mp4", "frames");
    Build(R"({"objects": [
        {"name": "Splash", "components": [{"type": "VideoPlayer", "clip": "videos/Intro.json"},
                                          {"type": "VideoSplashScreen", "vp": {"path": "Splash"}}]})" +
          extra + "]}");
    counting = splash().OnSplashFinished.Add([this] { ++finished; });
  }
  World::VideoSplashScreen& splash() { return At<World::VideoSplashScreen>("Splash"); }
  Engine::VideoPlayer& player() { return At<Engine::VideoPlayer>("Splash"); }
};

TEST_F(SplashSceneTest, a_clip_played_to_its_end_finishes_the_splash_once_and_hides_it) {
  BuildSplash(2.0);
  splash().Play();
  Step();
  EXPECT_TRUE(player().isPlaying());
  StepSeconds(1.5);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(Find("Splash").ActiveSelf());
  StepSeconds(0.5);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Find("Splash").ActiveSelf());
  EXPECT_FALSE(player().isPlaying());
  Find("Splash").SetActive(true);  // no longer listening: a second run of the player ends nothing
  player().Play();
  StepSeconds(3.0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(NothingButInfo(log.Lines())) << log.Text();
}

TEST_F(SplashSceneTest, a_clip_that_fails_finishes_the_splash_once_after_one_warning) {
  BuildSplash(2.0, false);
  splash().Play();
  StepSeconds(3.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Find("Splash").ActiveSelf());
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "[VideoPlayer] Play Movie Error: file not found: videos/Intro.mp4");
}

TEST_F(SplashSceneTest, a_splash_without_a_player_finishes_at_once_with_the_error_line) {
  Build(R"({"objects": [{"name": "Splash", "components": [{"type": "VideoSplashScreen"}]}]})");
  counting = splash().OnSplashFinished.Add([this] { ++finished; });
  splash().Play();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Find("Splash").ActiveSelf());
  EXPECT_TRUE(log.Contains("[VideoPlayer] Play Movie Error: no video player")) << log.Text();
}

struct LaunchCase {
  double clipSeconds;
  float timeScale;
  double gameStartsAfter;  // real seconds after the launch, within one frame
  bool videoStillPlaying;  // when the game starts
};
std::ostream& operator<<(std::ostream& out, const LaunchCase& c) {
  return out << c.clipSeconds << " s clip at time scale " << c.timeScale;
}
class SplashLaunchTest : public SplashSceneTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(SplashLaunchTest, the_launcher_starts_the_game_when_the_video_ends_or_after_5_s_while_it_plays_on) {
  const LaunchCase& c = GetParam();
  BuildSplash(c.clipSeconds, true, R"(,
      {"name": "Game", "components": [{"type": "FakeGame"}]},
      {"name": "Launcher", "components": [{"type": "GameLauncher", "splashScreen": {"path": "Splash"},
                                           "gameToLaunch": {"path": "Game"}}]})");
  Engine::Time::SetTimeScale(c.timeScale);
  FakeGame& game = At<FakeGame>("Game");
  Step();
  const double launched = Engine::Time::UnscaledTime();
  ASSERT_TRUE(StepUntil([&] { return game.runs > 0; }, 600));
  const double after = game.startedAt - launched;
  EXPECT_GE(after, c.gameStartsAfter - 1e-6);
  EXPECT_LE(after, c.gameStartsAfter + 1.0 / 60 + 1e-6);
  EXPECT_EQ(player().isPlaying(), c.videoStillPlaying);
  EXPECT_EQ(Find("Splash").ActiveSelf(), c.videoStillPlaying);

  StepSeconds(4.0);  // the video ends by itself and hides; the game was started once
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Find("Splash").ActiveSelf());
  EXPECT_EQ(game.runs, 1);
  if (c.timeScale == 0.0f) {
    EXPECT_EQ(Engine::Time::GameTime(), 0.0);
  }
  EXPECT_TRUE(NothingButInfo(log.Lines())) << log.Text();
}
INSTANTIATE_TEST_SUITE_P(Clips, SplashLaunchTest,
                         testing::Values(LaunchCase{1.0, 1.0f, 1.0, false}, LaunchCase{8.0, 1.0f, 5.0, true},
                                         LaunchCase{8.0, 0.0f, 5.0, true}, LaunchCase{1.0, 0.0f, 1.0, false}));

}  // namespace
}  // namespace Orvalis::Testing
