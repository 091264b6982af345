#include "platform/window/FramePacer.h"

#include <vector>

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct PacerCase {
  std::vector<double> frames;  // real seconds between drawn frames
  std::vector<int> steps;      // logic steps run after each
};
class FramePacerTest : public testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerTest, turns_real_time_into_whole_fixed_steps) {
  FramePacer pacer(1.0 / 60.0, 4);
  std::vector<int> steps;
  for (double seconds : GetParam().frames) steps.push_back(pacer.Advance(seconds));
  EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerTest,
    testing::Values(
        // A 60 Hz display: one step a frame, with no drift from rounding.
        PacerCase{{1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1, 1}},
        // A 120 Hz display: a step every other frame.
        PacerCase{{1 / 120.0, 1 / 120.0, 1 / 120.0, 1 / 120.0}, {0, 1, 0, 1}},
        // A 30 Hz display: two steps a frame.
        PacerCase{{1 / 30.0, 1 / 30.0}, {2, 2}},
        // A slow frame catches up with at most four steps and drops the rest of its backlog.
        PacerCase{{1.0, 1 / 60.0}, {4, 1}},
        // Time that is not a number or runs backwards adds nothing.
        PacerCase{{-1.0, 0.0 / 0.0, 1 / 60.0}, {0, 0, 1}}));

}  // namespace
}  // namespace Engine
