/*
 * Checks that a text script is parsed, or refused with an exact message, and that its commands
 * then take effect frame by frame. Parse and Load fill an error string and give back something
 * that tests false when they fail. The tests of waiting and logging call BeforeFrame alone, while
 * those that need devices or controls alternate it with Step, so the engine runs a frame between
 * two turns of the script. The frame length handed to Parse turns seconds into frames, so the
 * expected counts depend on it.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "platform/core/Debug.h"
#include "platform/input/InputDevices.h"
#include "platform/core/Time.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/PointerEventData.h"
#include "support/UiSceneTest.h"

namespace brask::app {
namespace {

struct BadLine {
  std::string text;
  // What follows the "walk.txt:3: " prefix, which the test adds itself.
  std::string message;
};
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

// The comment line and the valid wait come first so that the bad line is the third: the number
// must count comment lines too.
TEST_P(ScriptErrors, a_bad_line_is_refused_naming_file_and_line) {
  std::string error;
  EXPECT_FALSE(ScriptPlayer::Parse("# intro\nwait 2\n" + GetParam().text, "walk.txt", 1.0f / 60, error));
  EXPECT_EQ(error, "walk.txt:3: " + GetParam().message);
}
// Numbers must be finite and in range, so "infs" and "nans" fail although they look like a number
// with the seconds suffix. In "touch 1 2 3 4 5 -1" the point is 1 2, the movement 3 4 over 5
// frames and the hold -1; a hold may be 0, FRAMES may not. The line with raw bytes shows that
// unprintable bytes and the backslash itself come back as \xNN in the message.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptErrors,
                         ::testing::Values(BadLine{"jump", "unknown command 'jump'"},
                                           BadLine{"wait soon", "'wait' wants frames or seconds such as 2.5s, not 'soon'"},
                                           BadLine{"wait -1", "'wait' wants frames or seconds such as 2.5s, not '-1'"},
                                           BadLine{"wait 1e300s", "'wait' wants frames or seconds such as 2.5s, not '1e300s'"},
                                           BadLine{"wait infs", "'wait' wants frames or seconds such as 2.5s, not 'infs'"},
                                           BadLine{"wait nans", "'wait' wants frames or seconds such as 2.5s, not 'nans'"},
                                           BadLine{"press", "'press' wants an object path"},
                                           BadLine{"drag Canvas/Stick 10", "'drag' wants PATH DX DY FRAMES"},
                                           BadLine{"key press W", "'key' wants 'down NAME' or 'up NAME'"},
                                           BadLine{"key down w", "'key': no key is named 'w'"},
                                           BadLine{"mouse 1 2", "'mouse' wants DX DY FRAMES"},
                                           BadLine{"mouse 1 2 0", "'mouse' wants FRAMES from 1 to 1000000, not 0"},
                                           BadLine{"drag Canvas/Stick 10 0 2000000",
                                                   "'drag' wants FRAMES from 1 to 1000000, not 2000000"},
                                           BadLine{"drag Canvas/Stick nan 0 2", "'drag' wants PATH DX DY FRAMES"},
                                           BadLine{"\x01\xFFjump\\", "unknown command '\\x01\\xFFjump\\x5C'"},
                                           BadLine{"touch", "'touch' wants PATH or X Y, then optionally DX DY FRAMES [HOLD]"},
                                           BadLine{"touch 10 20 5", "'touch' wants PATH or X Y, then optionally DX DY FRAMES [HOLD]"},
                                           BadLine{"touch Canvas/Stick 1 2 0",
                                                   "'touch' wants DX DY FRAMES after the place, FRAMES from 1 to 1000000"},
                                           BadLine{"touch 1 2 3 4 5 -1", "'touch' wants HOLD as a number of frames from 0 to 1000000"},
                                           BadLine{"touch 1 2 3 4 5 1000001",
                                                   "'touch' wants HOLD as a number of frames from 0 to 1000000"}));

// If the three mark bytes were kept, they would join the first word and "log" would be an unknown
// command. Neither log nor quit takes a frame, so the first BeforeFrame already answers false.
TEST(ScriptPlayer, a_byte_order_mark_at_the_start_is_skipped) {
  std::string error;
  auto script = ScriptPlayer::Parse("\xEF\xBB\xBFlog hello\nquit", "s", 0.025f, error);
  ASSERT_TRUE(script) << error;
  Engine::LogCapture log;
  EXPECT_FALSE(script->BeforeFrame());
  EXPECT_TRUE(log.Contains("script: hello"));
}

TEST(ScriptPlayer, waits_count_frames_and_seconds_and_quit_ends_the_run) {
  std::string error;
  auto script = ScriptPlayer::Parse("log one\nwait 2\nwait 0.05s\nlog two\nquit\nlog never", "s", 0.025f, error);
  ASSERT_TRUE(script) << error;
  Engine::LogCapture log;
  // The call that reaches quit answers false and is not counted.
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
  // Whole-text equality also shows that the second Load replaces the message left by the first.
  EXPECT_EQ(error, "cannot read script '/tmp': it is a folder, not a file");
}

// Records the touches a control receives, with their positions.
class TouchLog final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IDragHandler,
                       public Engine::IPointerUpHandler {
 public:
  std::vector<std::string> lines;
  void OnPointerDown(Engine::PointerEventData& e) override { Write("down", e); }
  void OnDrag(Engine::PointerEventData& e) override { Write("drag", e); }
  void OnPointerUp(Engine::PointerEventData& e) override { Write("up", e); }

 private:
  // The frame number is read while the event is being handled, so the tests can tell apart events
  // that share a frame.
  void Write(const char* what, const Engine::PointerEventData& e) {
    lines.push_back(fmt::format("{} {} {} frame {}", what, e.Position().x, e.Position().y, Engine::Time::FrameCount()));
  }
};

struct ScriptInputTest : Engine::Testing::UiSceneTest {
  Engine::InputDevices input{runtime};

  // Plays a script a frame at a time, as brask play does; answers the frames it ran.
  int Play(const std::string& text) {
    std::string error;
    // Uses the runtime's own frame length, so a wait in seconds matches the frames that Step runs.
    auto script = ScriptPlayer::Parse(text, "walk.txt", runtime.Options().frameDelta, error);
    EXPECT_TRUE(script) << error;
    int frames = 0;
    // BeforeFrame must come before Finished: it runs the commands due now, and if they were the
    // last, the loop ends without one more Step. A script that failed to parse plays 0 frames.
    while (script && script->BeforeFrame() && !script->Finished()) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(ScriptInputTest, keys_and_mouse_movements_reach_the_devices_frame_by_frame) {
  std::vector<std::string> seen;
  std::string error;
  auto script = ScriptPlayer::Parse("key down W\nmouse 30 -6 3\nkey up W\nwait 2", "walk.txt", 1.0f / 60, error);
  ASSERT_TRUE(script) << error;
  while (script->BeforeFrame() && !script->Finished()) {
    Step();
    seen.push_back(fmt::format("{} {} {}", Engine::Input::GetKey(Engine::KeyCode::W), Engine::Input::GetAxis("Mouse X"),
                               Engine::Input::GetAxis("Mouse Y")));
  }
  // The movement is shared out evenly: 30 / 3 = 10 and -6 / 3 = -2 a frame. The key commands take
  // no frame, so W is down from the first mouse frame. The closing "wait 2" adds one row, not two,
  // because the script counts as finished on its second turn, before Step.
  EXPECT_EQ(seen, (std::vector<std::string>{"true 10 -2", "true 10 -2", "true 10 -2", "false 0 0"}));
}

TEST_F(ScriptInputTest, a_touch_at_a_path_or_a_point_goes_down_moves_stays_and_lifts) {
  AddEventSystem();
  Engine::Canvas& canvas = AddCanvas();
  TouchLog& pad = AddImage("Pad", canvas.gameObject(), At({0, 0}, {400, 400})).gameObject().AddComponent<TouchLog>();
  Step();
  Play("touch Canvas/Pad\ntouch 100 100 30 0 2 1\nwait 1");
  // A path is touched at the middle of its object, here 200 200 on a pad 400 wide and high. The
  // second touch goes down in the frame the first lifts, moves 30 / 2 = 15 a frame, then holds
  // through frame 5, which logs nothing, and lifts in frame 6.
  EXPECT_EQ(pad.lines, (std::vector<std::string>{"down 200 200 frame 1", "up 200 200 frame 2", "down 100 100 frame 2",
                                                 "drag 115 100 frame 3", "drag 130 100 frame 4", "up 130 100 frame 6"}));
}

TEST_F(ScriptInputTest, a_drag_takes_one_frame_a_step_of_the_run_like_every_other_command) {
  AddEventSystem();
  Engine::Canvas& canvas = AddCanvas();
  TouchLog& pad = AddImage("Pad", canvas.gameObject(), At({0, 0}, {400, 400})).gameObject().AddComponent<TouchLog>();
  Step();
  // The press shares frame 1 with the first step of 30 / 3 = 10, and the release comes on the turn
  // after the last step. That turn also runs the log and finishes the script, so Play counts 3
  // frames.
  EXPECT_EQ(Play("drag Canvas/Pad 30 0 3\nlog after"), 3);
  EXPECT_EQ(pad.lines, (std::vector<std::string>{"down 200 200 frame 1", "drag 210 200 frame 1", "drag 220 200 frame 2",
                                                 "drag 230 200 frame 3", "up 230 200 frame 4"}));

  // A drag far longer than the run is stopped by the run, not played to its end inside one command.
  std::string error;
  auto script = ScriptPlayer::Parse("drag Canvas/Pad 30 0 1000000", "walk.txt", runtime.Options().frameDelta, error);
  ASSERT_TRUE(script) << error;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(script->BeforeFrame());
    Step();
  }
  EXPECT_FALSE(script->Finished());
  // Step has been called nine times by now: once before Play, three times in it and five times in
  // the loop. The bound leaves some room, yet a drag that ran its million frames by itself would
  // go far past it.
  EXPECT_LT(Engine::Time::FrameCount(), 20);
}

}  // namespace
}  // namespace brask::app
