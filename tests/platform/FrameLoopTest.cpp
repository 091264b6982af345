// The frame loop's order of polling, stepping, drawing and presenting at each pace.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/FrameLoop.h"

namespace Engine {
namespace {

struct FrameLoopTest : testing::Test {
  std::vector<std::string> calls;
  int steps = 0;
  int stepsToRun = 3;    // the step that many steps in says the run is over
  int pollsOpen = 1000;  // polls before the window asks to close

  // The lambdas capture the fixture and change its counters, so a second run in one test must
  // reset them first.
  FrameLoop::Callbacks Callbacks() {
    FrameLoop::Callbacks c;
    c.poll = [this] {
      calls.push_back("poll");
      // Compared before the decrement: with 1, the first poll says open and the second says
      // closed.
      return pollsOpen-- > 0;
    };
    c.step = [this] {
      calls.push_back("step");
      // Counted before the comparison: with 3, the third step runs and ends the run.
      return ++steps < stepsToRun;
    };
    c.draw = [this] { calls.push_back("draw"); };
    c.present = [this] { calls.push_back("present"); };
    return c;
  }
  using Calls = std::vector<std::string>;
};

TEST_F(FrameLoopTest, headless_it_steps_until_a_step_ends_the_run) {
  FrameLoop::Run(FrameLoop::Pace::Headless, Callbacks(), 1.0 / 60, false);
  // This pace neither polls nor draws.
  EXPECT_EQ(calls, (Calls{"step", "step", "step"}));
}

TEST_F(FrameLoopTest, every_step_is_drawn_and_the_last_frame_is_left_unpresented_to_be_read) {
  stepsToRun = 2;
  FrameLoop::Run(FrameLoop::Pace::EveryStep, Callbacks(), 1.0 / 60, false);
  EXPECT_EQ(calls, (Calls{"poll", "step", "draw", "present", "poll", "step", "draw"}));
}

TEST_F(FrameLoopTest, a_closed_window_ends_the_run_before_the_next_step) {
  pollsOpen = 1;
  FrameLoop::Run(FrameLoop::Pace::EveryStep, Callbacks(), 1.0 / 60, false);
  // The closing poll is followed by a final draw, with no step and no present.
  EXPECT_EQ(calls, (Calls{"poll", "step", "draw", "present", "poll", "draw"}));
}

TEST_F(FrameLoopTest, at_the_last_frame_pace_only_the_frame_that_ends_the_run_is_drawn) {
  FrameLoop::Run(FrameLoop::Pace::LastFrame, Callbacks(), 1.0 / 60, false);
  EXPECT_EQ(calls, (Calls{"poll", "step", "poll", "step", "poll", "step", "draw"}));
  calls.clear();
  // Left at 3, the counter would end the second run at its first step, before the window could
  // close.
  steps = 0;
  pollsOpen = 1;
  FrameLoop::Run(FrameLoop::Pace::LastFrame, Callbacks(), 1.0 / 60, false);
  EXPECT_EQ(calls, (Calls{"poll", "step", "poll", "draw"}));
}

TEST_F(FrameLoopTest, at_the_display_pace_a_closed_window_is_drawn_once_more_and_never_stepped_again) {
  pollsOpen = 0;
  FrameLoop::Run(FrameLoop::Pace::Display, Callbacks(), 1.0 / 60, true);
  // Here the step comes before the poll, and the final frame is presented too.
  EXPECT_EQ(calls, (Calls{"step", "poll", "draw", "present"}));
}

}  // namespace
}  // namespace Engine
