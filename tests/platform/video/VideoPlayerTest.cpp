// The video player: preparing a clip of the level, playing it on real time to its end, the
// errors for a missing clip or file, and the clip's file path in level data.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoSystem.h"
#include "support/LevelSceneTest.h"

namespace Engine::Testing {
namespace {

// Every event of the player ends up as text in heard, so one comparison checks the kind, number
// and order of events. The subscriptions are declared after heard and so are destroyed before the
// list their handlers write to.
struct VideoPlayerTest : LevelSceneTest {
  VideoSystem videos{runtime};
  std::vector<std::string> heard;
  Subscriptions subscriptions;

  // Writes the clip asset first, then builds a level whose single object, Screen, names that asset
  // by path. The video file itself is left to the caller, so a test can leave it out.
  VideoPlayer& Player(std::string_view clipJson, std::string_view clipPath = "videos/Intro.json") {
    Write(clipPath, clipJson);
    Build(R"({"objects": [{"name": "Screen", "components": [{"type": "VideoPlayer", "clip": ")" +
          std::string(clipPath) + R"("}]}]})");
    return Listen(*At("Screen").GetComponent<VideoPlayer>());
  }
  VideoPlayer& Listen(VideoPlayer& player) {
    subscriptions += player.prepareCompleted.Add([this](VideoPlayer&) {
      heard.push_back("prepared at frame " + std::to_string(Time::FrameCount()));
    });
    // std::to_string prints six decimals, which is why the expected text reads 2.000000.
    subscriptions += player.loopPointReached.Add([this](VideoPlayer& p) {
      heard.push_back("end at " + std::to_string(p.time()));
    });
    subscriptions += player.errorReceived.Add([this](VideoPlayer&, const std::string& message) {
      heard.push_back("error: " + message);
    });
    return player;
  }
};

TEST_F(VideoPlayerTest, a_prepared_clip_plays_on_real_time_to_its_end_and_reports_it_once) {
  // The content is no real video. The clip's length comes from the duration in its asset, so the
  // file only has to be there.
  Write("videos/Intro.mp4", "not decoded");
  VideoPlayer& player = Player(R"({"type": "VideoClip", "duration": 2, "file": "videos/Intro.mp4"})");
  ASSERT_TRUE(log.Lines().empty()) << log.Text();
  Time::SetTimeScale(0.0f);  // a paused game does not hold the video
  const long start = Time::FrameCount();

  // Preparing is not finished inside the call. The event arrives during the next step, hence start
  // + 1, and the player does not begin to play on its own.
  player.Prepare();
  EXPECT_TRUE(player.isPreparing());
  Step();
  ASSERT_EQ(heard, (std::vector<std::string>{"prepared at frame " + std::to_string(start + 1)}));
  EXPECT_TRUE(player.isPrepared());
  EXPECT_FALSE(player.isPlaying());

  player.Play();
  EXPECT_TRUE(player.isPlaying());
  // Sixty steps make one second, so a step is 1/60 s. After 59 more the time is 119/60, about
  // 1.983, and the clip still plays; the 120th step reaches its end at 2.
  Step(60);
  EXPECT_NEAR(player.time(), 1.0, 1e-4);
  Step(59);
  EXPECT_TRUE(player.isPlaying());
  Step();
  EXPECT_FALSE(player.isPlaying());
  // An exact comparison: at the end the time stands on the duration itself, without the rounding
  // error of 120 added steps.
  EXPECT_EQ(player.time(), 2.0);
  // Another second past the end, to show that the end is not reported again.
  Step(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"prepared at frame " + std::to_string(start + 1), "end at 2.000000"}));
  EXPECT_EQ(Time::GameTime(), 0.0);
}

TEST_F(VideoPlayerTest, play_without_prepare_prepares_first_and_disabling_stops_and_rewinds) {
  Write("videos/Intro.mp4", "x");
  VideoPlayer& player = Player(R"({"type": "VideoClip", "duration": 8, "file": "videos/Intro.mp4"})");
  const long start = Time::FrameCount();
  player.Play();
  Step();
  EXPECT_TRUE(player.isPlaying());
  Step(30);
  EXPECT_GT(player.time(), 0.0);

  // Disabling clears the prepared state as well as the position, so the clip would have to be
  // prepared anew.
  player.SetEnabled(false);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  EXPECT_EQ(player.time(), 0.0);
  player.SetEnabled(true);
  // Ten seconds is longer than the 8 s clip. If enabling resumed it, an end or a second
  // preparation would show up in heard.
  Step(600);
  EXPECT_EQ(heard, (std::vector<std::string>{"prepared at frame " + std::to_string(start + 1)}));
}

struct ErrorCase {
  const char* clip;       // the clip asset; "" for a player without a clip
  bool writeFile;         // whether videos/Intro.mp4 exists
  const char* message;
};
// Lets the test framework print a failing case by its message instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.message; }
class VideoPlayerErrorTest : public VideoPlayerTest, public testing::WithParamInterface<ErrorCase> {};

TEST_P(VideoPlayerErrorTest, an_unplayable_clip_reports_why_on_the_next_frame_and_never_plays) {
  const ErrorCase& c = GetParam();
  if (c.writeFile) Write("videos/Intro.mp4", "x");
  // A folder that carries a video's name: the path exists, yet it cannot be read as a file, which
  // must give a different error from a missing one.
  std::filesystem::create_directories(folder / "videos/Folder.mp4");
  // Without a clip there is no asset to write and no level to build, so the player is added to a
  // bare object and only listened to.
  VideoPlayer& player = std::string(c.clip).empty()
                            ? Listen(Create("Screen").AddComponent<VideoPlayer>())
                            : Player(c.clip);
  player.Play();
  // The error must not be raised from inside Play, so the list is still empty when the call
  // returns.
  EXPECT_TRUE(heard.empty());
  // Two seconds, twice the length of the 1 s clips, leaves time for a repeated error or a wrongly
  // reported end to appear.
  Step(120);
  EXPECT_EQ(heard, (std::vector<std::string>{std::string("error: ") + c.message}));
  EXPECT_FALSE(player.isPrepared());
  EXPECT_FALSE(player.isPlaying());
}
INSTANTIATE_TEST_SUITE_P(
    Errors, VideoPlayerErrorTest,
    testing::Values(ErrorCase{"", false, "no clip to play"},
                    ErrorCase{R"({"type": "VideoClip", "duration": 1, "file": "videos/Intro.mp4"})", false,
                              "file not found: videos/Intro.mp4"},
                    ErrorCase{R"({"type": "VideoClip", "duration": 1, "file": "videos/Folder.mp4"})", true,
                              "cannot read file: videos/Folder.mp4"},
                    ErrorCase{R"({"type": "VideoClip", "duration": 1})", true, "clip 'Intro' names no file"}));

// A bad path does not fail the load. The clip exists and keeps its duration, but its location is
// empty, the same state as a clip that names no file.
TEST_F(VideoPlayerTest, a_file_path_that_leaves_the_level_is_reported_and_the_clip_names_no_file) {
  Write("videos/Escape.json", R"({"type": "VideoClip", "duration": 1, "file": "../outside.mp4"})");
  auto clip = level.Context().Assets().Load<VideoClip>("videos/Escape.json");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(log.Contains("leaves the level folder")) << log.Text();
  EXPECT_TRUE(clip->Location().empty());
  EXPECT_EQ(clip->Duration(), 1.0);
}

TEST_F(VideoPlayerTest, a_file_linked_out_of_the_level_is_refused_like_a_path_that_leaves_it) {
  std::filesystem::create_directories(folder / "videos");
  // The link's own path lies inside the level and contains no step upwards, so a check of the text
  // alone would pass it. The refusal depends on following the link to its target.
  std::filesystem::create_symlink("/etc/passwd", folder / "videos/Linked.mp4");
  Write("videos/Linked.json", R"({"type": "VideoClip", "duration": 1, "file": "videos/Linked.mp4"})");
  auto clip = level.Context().Assets().Load<VideoClip>("videos/Linked.json");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(log.Contains("'videos/Linked.mp4' leads outside the level folder (through a symbolic link); refused"))
      << log.Text();
  EXPECT_TRUE(clip->Location().empty());
}

}  // namespace
}  // namespace Engine::Testing
