// Delays in seconds, as authored or computed, become whole milliseconds without overflow.
#include <gtest/gtest.h>

#include <limits>

#include "core/utils/Milliseconds.h"

namespace {

struct DelayCase {
  double seconds;
  int milliseconds;
};
class MillisecondsTest : public testing::TestWithParam<DelayCase> {};

TEST_P(MillisecondsTest, converts_a_delay_to_whole_milliseconds) {
  EXPECT_EQ(Orvalis::Utils::Milliseconds(GetParam().seconds), GetParam().milliseconds);
}

// The int limits are the results expected when a delay is too long in either direction.
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The float 0.35f widens to slightly less than 0.35, about 349.99999 ms, so truncating would give
// 349 where rounding gives 350. 3.0e6 seconds is 3.0e9 ms, above the int maximum of 2147483647, so
// it is held at that limit. Converting an out-of-range or NaN double straight to int is undefined
// in C++, which is why infinities and both signs of NaN have cases of their own.
INSTANTIATE_TEST_SUITE_P(Delays, MillisecondsTest,
                         testing::Values(DelayCase{0.0, 0}, DelayCase{1.25, 1250}, DelayCase{0.35f, 350},
                                         DelayCase{0.0004, 0}, DelayCase{0.0006, 1},
                                         DelayCase{0.0015, 2}, DelayCase{0.0025, 2},  // a half goes to the even neighbour
                                         DelayCase{-0.25, -250},
                                         DelayCase{2147483.647, kMost},  // the largest that fits
                                         DelayCase{3.0e6, kMost}, DelayCase{1.0e30, kMost}, DelayCase{kInfinity, kMost},
                                         DelayCase{-3.0e6, kLeast}, DelayCase{-kInfinity, kLeast},
                                         DelayCase{std::numeric_limits<double>::quiet_NaN(), 0},
                                         DelayCase{-std::numeric_limits<double>::quiet_NaN(), 0}));

}  // namespace
