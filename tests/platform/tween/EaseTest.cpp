/*
 * Checks the easing functions, which map a tween's progress t from 0 to 1 onto an eased value,
 * against results worked out on paper. A parameterised test feeds one EaseCase at a time to
 * EvaluateEase. Two plain tests cover what the table leaves out: the values at both ends, the
 * round trip between an ease and its name, and the optional arguments that shape Back and Elastic.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace Engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// EaseCase. A failure then shows the ease and t instead of raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseName(c.ease) << "(" << c.t << ")"; }

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, evaluates_to_the_hand_worked_value) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
}

// Worked by hand from the equations: s = 1.70158 (Back, 1.525 s for InOut); Elastic with amplitude
// 1.70158, period 0.3 and phase shift 0.3 / 2pi * asin(1 / 1.70158) = 0.029994, so OutElastic is
// back at 1 about half a period after the shift (t = 0.18).
INSTANTIATE_TEST_SUITE_P(
    Points, EaseTest,
    testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.292893f},
                    EaseCase{Ease::OutSine, 0.5f, 0.707107f}, EaseCase{Ease::InOutSine, 0.25f, 0.146447f},
                    EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                    EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                    EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                    EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                    EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
                    EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                    EaseCase{Ease::InOutQuint, 0.25f, 0.015625f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                    EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                    EaseCase{Ease::InCirc, 0.6f, 0.2f}, EaseCase{Ease::OutCirc, 0.4f, 0.8f},
                    EaseCase{Ease::InOutCirc, 0.3f, 0.1f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                    EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InOutBack, 0.25f, -0.0996818f},
                    EaseCase{Ease::OutElastic, 0.105f, 1.821809f}, EaseCase{Ease::OutElastic, 0.18f, 1.0f},
                    EaseCase{Ease::InElastic, 0.895f, 0.254046f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                    EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.75f, 0.8828125f},
                    EaseCase{Ease::Unset, 0.5f, 0.75f}));

TEST(Ease, every_ease_starts_at_zero_and_ends_at_one) {
  // Walks the enum by number, so the eases from Linear to InOutBounce need consecutive values; one
  // declared outside that range is not reached.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease ease = static_cast<Ease>(i);
    // The bound is tighter than 2^-10 = 0.00098, which the bare InExpo formula yields at t = 0, so
    // the exponential eases must hit their ends exactly.
    EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-5f) << EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << EaseName(ease);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  EXPECT_EQ(ParseEase("outquad"), std::nullopt);
}

TEST(Ease, back_overshoot_and_elastic_period_follow_their_parameters) {
  // InBack(0.5) with s = 0: a plain cubic.
  EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
  // OutElastic with amplitude 1 (s = p / 4) and period 0.4: at t = 0.2, sin(pi / 2) * 2^-2 + 1.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.2f, 1.0f, 0.4f), 1.25f, 1e-5f);
}

}  // namespace
}  // namespace Engine
