/*
 * Drives the tween shortcuts for Transform (move, rotate, scale, shake and punch) and compares the
 * transform with hand-worked values part of the way through and at the end. A test makes a tween,
 * usually sets a linear ease so that elapsed time equals progress, then moves the clock with
 * Advance, or with Step where whole scene frames are wanted. The shortcuts take no TweenSystem
 * argument, yet the fixture's system is what advances them, so it has to exist before a tween is
 * made. Rotations are compared through SameRotation, because two different quaternions can mean
 * the same turn.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/math/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

glm::quat AxisAngle(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }
const glm::vec3 kX(1, 0, 0);
const glm::vec3 kY(0, 1, 0);
const glm::vec3 kZ(0, 0, 1);

// Same rotation (either sign of the quaternion).
testing::AssertionResult SameRotation(glm::quat actual, glm::quat expected) {
  // The dot product of unit quaternions is the cosine of half the angle between them, so 0.99999
  // accepts a difference of about half a degree. Normalising first keeps a length other than 1
  // from shifting the result.
  const float d = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
  if (d > 0.99999f) return testing::AssertionSuccess();
  const glm::vec3 e = Transform::QuatToEuler(actual);
  return testing::AssertionFailure() << "rotation is euler (" << e.x << ", " << e.y << ", " << e.z << ")";
}

class TransformTweensTest : public SceneTest {
 public:
  // Built after the SceneTest base, whose runtime it needs, and destroyed before it.
  TweenSystem tweens{runtime};
  Transform& transform = Create("Mover").transform();
  // Passes the same delta for scaled and unscaled time and runs no scene frame, so the step is
  // exact.
  void Advance(float seconds) { tweens.Update(seconds, seconds); }
};

TEST_F(TransformTweensTest, moves_go_in_world_or_local_space_and_axis_moves_leave_the_other_axes) {
  Transform& parent = Create("Parent").transform();
  parent.SetPosition(glm::vec3(1, 0, 0));
  // With false the local position is kept, so the child stands at world x = 1. The world move from
  // 1 to 5 is then at 3 halfway and ends at local x = 5 - 1 = 4.
  transform.SetParent(&parent, false);
  DOMove(transform, glm::vec3(5, 0, 0), 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(transform.Position().x, 3.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4.0f);

  DOLocalMove(transform, glm::vec3(0, 2, 0), 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_EQ(transform.LocalPosition(), glm::vec3(2, 1, 0));
  // Runs the local move to its end; otherwise it would go on writing over the position set next.
  Advance(0.5f);

  transform.SetLocalPosition(glm::vec3(1, 2, 3));
  // Both tweens run on one transform, so each may write only its own axis. World y goes from 2 to
  // 6 and is 4 halfway, local z goes from 3 to -3 and is 0, and x stays at 1 + 1 = 2.
  DOMoveY(transform, 6.0f, 1.0f)->SetEase(Ease::Linear);
  DOLocalMoveZ(transform, -3.0f, 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_EQ(transform.Position(), glm::vec3(2, 4, 0));
}

struct RotationCase {
  std::string name;
  glm::quat start;
  // A factory rather than a finished tween, because the parameters are built before the fixture
  // and its Transform exist.
  std::function<TweenHandle(Transform&)> make;
  float at;  // seconds into a linear one-second tween
  glm::quat expected;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class RotationTweenTest : public TransformTweensTest, public testing::WithParamInterface<RotationCase> {};

// The cases pin down the order of the factors and the angle reached. A local-axis turn multiplies
// on the right of the start rotation and a world-axis turn on the left. The relative case reaches
// 10 + 0.2 * 450 = 100 degrees, while the fast mode turns 270 into -90 and stands at -45 halfway.
TEST_P(RotationTweenTest, turns_the_way_its_mode_says) {
  const RotationCase& c = GetParam();
  transform.SetLocalRotation(c.start);
  TweenHandle tween = c.make(transform);
  tween->SetEase(Ease::Linear);
  Advance(c.at);
  EXPECT_TRUE(SameRotation(transform.Rotation(), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RotationTweenTest,
    testing::Values(
        RotationCase{"fast_takes_the_short_way", glm::quat(1, 0, 0, 0),
                     [](Transform& t) { return DORotate(t, glm::vec3(0, 270, 0), 1.0f); }, 0.5f, AxisAngle(-45, kY)},
        RotationCase{"beyond_360_turns_every_degree", glm::quat(1, 0, 0, 0),
                     [](Transform& t) { return DORotate(t, glm::vec3(0, 720, 0), 1.0f, RotateMode::FastBeyond360); },
                     0.25f, AxisAngle(180, kY)},
        RotationCase{"relative_adds_to_the_start_angles", AxisAngle(10, kY),
                     [](Transform& t) { return DOLocalRotate(t, glm::vec3(0, 450, 0), 1.0f)->SetRelative().Handle(); },
                     0.2f, AxisAngle(100, kY)},
        RotationCase{"local_axis_add_turns_about_its_own_axes", AxisAngle(90, kY),
                     [](Transform& t) { return DOLocalRotate(t, glm::vec3(90, 0, 0), 1.0f, RotateMode::LocalAxisAdd); },
                     1.0f, AxisAngle(90, kY) * AxisAngle(90, kX)},
        RotationCase{"world_axis_add_turns_about_the_world_axes", AxisAngle(90, kY),
                     [](Transform& t) { return DORotate(t, glm::vec3(90, 0, 0), 1.0f, RotateMode::WorldAxisAdd); },
                     1.0f, AxisAngle(90, kX) * AxisAngle(90, kY)},
        RotationCase{"incremental_loops_keep_turning_by_the_same_step", glm::quat(1, 0, 0, 0),
                     [](Transform& t) {
                       // Two whole loops and a half make 2.5 * 90 = 225 degrees. The setters
                       // return the tween itself, so Handle() is needed to get back the type that
                       // make returns.
                       return DOLocalRotate(t, glm::vec3(0, 0, 90), 1.0f)->SetLoops(-1, LoopType::Incremental).Handle();
                     },
                     2.5f, AxisAngle(225, kZ)},
        RotationCase{"to_a_quaternion", glm::quat(1, 0, 0, 0),
                     [](Transform& t) { return DORotateQuaternion(t, AxisAngle(120, kX), 1.0f); }, 0.5f,
                     AxisAngle(60, kX)},
        RotationCase{"look_at_turns_the_forward_axis_to_the_point", glm::quat(1, 0, 0, 0),
                     [](Transform& t) { return DOLookAt(t, glm::vec3(10, 0, 0), 1.0f); }, 0.5f, AxisAngle(45, kY)}),
    [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

TEST_F(TransformTweensTest, scales_tween_the_local_scale_whole_or_by_axis) {
  DOScale(transform, 3.0f, 1.0f)->SetEase(Ease::Linear);
  Advance(0.5f);
  EXPECT_EQ(transform.LocalScale(), glm::vec3(2.0f));
  Advance(0.5f);
  // Starts from the 3 left by the uniform scale: a quarter of the way to 0 is 2.25, with y and z
  // untouched.
  DOScaleX(transform, 0.0f, 1.0f)->SetEase(Ease::Linear);
  Advance(0.25f);
  EXPECT_EQ(transform.LocalScale(), glm::vec3(2.25f, 3.0f, 3.0f));
}

class ShakeTest : public TransformTweensTest {
 public:
  // Local positions of every frame of a 0.5 s shake drawn after seeding the generator.
  std::vector<glm::vec3> ShakePath(uint64_t seed, float randomness) {
    // Put back on each call, so that paths from several calls in one test share an origin and can
    // be compared directly.
    transform.SetLocalPosition(glm::vec3(1, 2, 3));
    // Must come before the shake is made, because the generator is shared and its state decides
    // the path.
    Random::InitState(seed);
    DOShakePosition(transform, 0.5f, glm::vec3(0.3f, 0.3f, 0.1f), 10, randomness);
    std::vector<glm::vec3> path;
    // Half a second is 30 frames at 60 per second; the extra frame makes up for rounding in the
    // summed deltas, so the shake has ended.
    for (int i = 0; i < 31; ++i) {
      Step();
      path.push_back(transform.LocalPosition());
    }
    return path;
  }
};

TEST_F(ShakeTest, a_seed_gives_the_same_shake_within_its_strength_ending_where_it_began) {
  const std::vector<glm::vec3> first = ShakePath(42, 90.0f);
  EXPECT_EQ(ShakePath(42, 90.0f), first);
  EXPECT_NE(ShakePath(43, 90.0f), first);
  // The strength limits each axis by itself. The small slack covers the rounding from adding the
  // offset to the start and subtracting it again.
  for (const glm::vec3& p : first) {
    const glm::vec3 offset = p - glm::vec3(1, 2, 3);
    EXPECT_LE(std::abs(offset.x), 0.3f + 1e-5f);
    EXPECT_LE(std::abs(offset.z), 0.1f + 1e-5f);
  }
  EXPECT_EQ(first.back(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(IsTweening(transform));
}

TEST_F(ShakeTest, without_randomness_a_shake_swings_on_one_line) {
  const std::vector<glm::vec3> path = ShakePath(7, 0.0f);
  // One displaced frame gives the direction. An offset parallel to it has a zero cross product,
  // whichever side of the start it lies on.
  const glm::vec3 line = path[2] - glm::vec3(1, 2, 3);
  for (const glm::vec3& p : path) {
    const glm::vec3 across = glm::cross(p - glm::vec3(1, 2, 3), line);
    EXPECT_NEAR(glm::length(across), 0.0f, 1e-4f);
  }
}

TEST_F(TransformTweensTest, a_rotation_shake_ends_on_the_start_rotation) {
  const glm::quat start = AxisAngle(30, kY);
  transform.SetLocalRotation(start);
  DOShakeRotation(transform, 1.0f, glm::vec3(10, 0, 10), 3, 10);
  Advance(0.3f);
  EXPECT_FALSE(SameRotation(transform.LocalRotation(), start));
  Advance(0.7f);
  EXPECT_TRUE(SameRotation(transform.LocalRotation(), start));
}

TEST_F(TransformTweensTest, a_punch_swings_out_by_its_amount_and_back) {
  // 0.2 s at 10 swings per second: out to the full punch at mid-time, back at the end.
  DOPunchScale(transform, glm::vec3(0.3f), 0.2f, 10, 1.0f);
  // Halfway through, the whole punch is added to the start: 1 + 0.3 = 1.3. The next step
  // overshoots the 0.2 s duration, and the scale must still land exactly on 1.
  Advance(0.1f);
  EXPECT_NEAR(transform.LocalScale().y, 1.3f, 1e-5f);
  Advance(0.15f);
  EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));

  // Without elasticity it never passes its start on the way back.
  DOPunchPosition(transform, glm::vec3(1, 0, 0), 1.0f, 10, 0.0f);
  // Both begin at the opposite extreme, so the first sample replaces them.
  float lowest = 1.0f;
  float highest = 0.0f;
  // 60 steps of 0.02 s cover 1.2 s, past the one-second duration, so the last sample is the
  // resting position.
  for (int i = 0; i < 60; ++i) {
    Advance(0.02f);
    lowest = std::min(lowest, transform.LocalPosition().x);
    highest = std::max(highest, transform.LocalPosition().x);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_NEAR(highest, 1.0f, 1e-4f);
  EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Engine::Testing
