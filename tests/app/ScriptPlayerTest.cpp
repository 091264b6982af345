#include <string>

#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/core/Debug.h"

namespace brask::app {
namespace {

struct BadLine {
  std::string text;
  std::string message;
};
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, a_bad_line_is_refused_naming_file_and_line) {
  std::string error;
  EXPECT_FALSE(ScriptPlayer::Parse("# intro\nwait 2\n" + GetParam().text, "walk.txt", 1.0f / 60, error));
  EXPECT_EQ(error, "walk.txt:3: " + GetParam().message);
}
INSTANTIATE_TEST_SUITE_P(Lines, ScriptErrors,
                         ::testing::Values(BadLine{"jump", "unknown command 'jump'"},
                                           BadLine{"wait soon", "'wait' wants frames or seconds such as 2.5s, not 'soon'"},
                                           BadLine{"wait -1", "'wait' wants frames or seconds such as 2.5s, not '-1'"},
                                           BadLine{"wait 1e300s", "'wait' wants frames or seconds such as 2.5s, not '1e300s'"},
                                           BadLine{"wait infs", "'wait' wants frames or seconds such as 2.5s, not 'infs'"},
                                           BadLine{"wait nans", "'wait' wants frames or seconds such as 2.5s, not 'nans'"},
                                           BadLine{"press", "'press' wants an object path"},
                                           BadLine{"drag Canvas/Stick 10", "'drag' wants PATH DX DY FRAMES"}));

TEST(ScriptPlayer, waits_count_frames_and_seconds_and_quit_ends_the_run) {
  std::string error;
  auto script = ScriptPlayer::Parse("log one\nwait 2\nwait 0.05s\nlog two\nquit\nlog never", "s", 0.025f, error);
  ASSERT_TRUE(script) << error;
  Engine::LogCapture log;
  int frames = 0;
  while (script->BeforeFrame()) ++frames;
  EXPECT_EQ(frames, 4);  // two frames, then 0.05 s at 0.025 s a frame
  EXPECT_TRUE(log.Contains("script: one"));
  EXPECT_TRUE(log.Contains("script: two"));
  EXPECT_FALSE(log.Contains("never"));
}

TEST(ScriptPlayer, a_missing_file_or_a_folder_is_an_error_naming_it) {
  std::string error;
  EXPECT_FALSE(ScriptPlayer::Load("/nonexistent/walk.txt", 0.02f, error));
  EXPECT_NE(error.find("/nonexistent/walk.txt"), std::string::npos);
  EXPECT_FALSE(ScriptPlayer::Load("/tmp", 0.02f, error));
  EXPECT_EQ(error, "cannot read script '/tmp': it is a folder, not a file");
}

}  // namespace
}  // namespace brask::app
