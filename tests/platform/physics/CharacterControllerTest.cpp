// The character controller: standing, walking into walls and along them, steps and slopes, the
// hits it reports, teleports, crouching, and what a disabled controller does.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace Engine::Testing {
namespace {

// The gap the controller keeps between its capsule and whatever it touches. A player at rest
// therefore has its feet at y = 0.08 and not at 0.
constexpr float kSkin = 0.08f;
// Turns a speed in m/s into the motion of one frame; it has to match the length of a Step for the
// distances in these tests to hold.
constexpr float kFrame = 1.0f / 60.0f;

// A 2 m tall, 0.5 m radius player standing at the origin on a floor whose top is y = 0.
class ControllerScene : public PhysicsScene {
 public:
  // Members are initialised in the order they are declared: the player must come before the two
  // components added to it.
  BoxCollider& floor = Floor();
  GameObject& player = Object("Player", {0, 0, 0});
  CharacterController& controller = player.AddComponent<CharacterController>();
  PhysicsRecorder& playerLog = player.AddComponent<PhysicsRecorder>();

  // Half the height up, so the capsule's lowest point sits at the transform's position and `Feet`
  // can return that position directly.
  ControllerScene() { controller.SetCenter({0, 1, 0}); }

  glm::vec3 Feet() const { return player.transform().Position(); }
  // Frames of walking along `direction` at `speed` m/s, pushed down as gravity would.
  void Walk(glm::vec3 direction, float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Normalising keeps a diagonal from being faster than a straight walk; a zero direction
      // would turn into NaN. At 5 m/s a frame covers 0.083 m, and the small push down keeps the
      // player in touch with the floor.
      controller.Move(glm::normalize(direction) * speed * kFrame + glm::vec3(0, -0.05f, 0));
      Step();
    }
  }
};

using CharacterControllerTest = ControllerScene;

TEST_F(CharacterControllerTest, standing_on_a_floor_it_is_grounded_a_skin_above_it) {
  const CollisionFlags flags = controller.Move({0, -0.5f, 0});
  EXPECT_EQ(flags, CollisionFlags::Below);
  EXPECT_TRUE(controller.IsGrounded());
  // It began at y = 0, closer to the floor than the skin allows, so a move straight down leaves it
  // slightly higher than before.
  EXPECT_NEAR(Feet().y, kSkin, 2e-3f);
  ASSERT_EQ(playerLog.hits.size(), 1u);
  const ControllerColliderHit& hit = playerLog.hits.front();
  EXPECT_EQ(hit.controller, &controller);
  EXPECT_EQ(hit.collider, &floor);
  EXPECT_EQ(hit.gameObject, &floor.gameObject());
  // The floor has a collider but no body, so the hit names the collider and leaves this null.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // This is the direction of the attempted motion, opposite here to the normal, which points up
  // out of the floor.
  EXPECT_NEAR(hit.moveDirection.y, -1.0f, 1e-5f);

  // Walking off into the air it is not.
  controller.Move({0, 0.5f, 0});
  // Grounded describes the latest Move, so a single move upwards is enough to clear it.
  EXPECT_FALSE(controller.IsGrounded());
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(CharacterControllerTest, walking_into_a_wall_stops_at_it_and_never_passes) {
  BoxCollider& wall = Box("Wall", {3, 1.5f, 0}, {1, 3, 10});  // its face at x = 2.5
  // A second at 5 m/s would cover 5 m; the wall has to stop the player after 2.
  Walk({1, 0, 0}, 5.0f, 60);
  EXPECT_LE(Feet().x, 2.5f - 0.5f);
  // The player should stop about a skin short of touching, near x = 1.92; the lower bound of 1.90
  // leaves 0.02 for error.
  EXPECT_GT(Feet().x, 2.5f - 0.5f - kSkin - 0.02f);
  EXPECT_TRUE(HasFlag(controller.CollisionFlags(), CollisionFlags::Sides));
  // Both flags come from one Move: the forward part meets the wall while the push down meets the
  // floor.
  EXPECT_TRUE(HasFlag(controller.CollisionFlags(), CollisionFlags::Below));
  bool touchedWall = false;
  for (const auto& hit : playerLog.hits)
    if (hit.collider == &wall) {
      touchedWall = true;
      EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
  EXPECT_TRUE(touchedWall);

  // Even one long move does not tunnel through.
  controller.Move({20, 0, 0});
  // 20 m would end far behind a wall only 1 m thick, so testing the end position alone would miss
  // it; the whole way has to be swept.
  EXPECT_LE(Feet().x, 2.0f);
}

TEST_F(CharacterControllerTest, walking_at_a_wall_at_an_angle_slides_along_it) {
  // Long in z so that the slide does not run off its end.
  Box("Wall", {3, 1.5f, 0}, {1, 3, 40});
  // 2.5 m of walking against 2 m of room brings the player up to the wall before z is measured, so
  // the second walk is a slide from its first frame.
  Walk({1, 0, 0}, 5.0f, 30);
  const float z0 = Feet().z;
  Walk({1, 0, 1}, 5.0f, 30);  // half a second at 45 degrees into the wall
  EXPECT_LE(Feet().x, 2.0f);
  // The part of the motion along the wall survives: 5 m/s * cos 45 * 0.5 s.
  EXPECT_NEAR(Feet().z - z0, 5.0f * std::sqrt(0.5f) * 0.5f, 0.05f);
}

struct StepCase {
  const char* label;
  float stepHeight;
  float stepOffset;
  bool climbs;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case's label.
std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.label; }

class CharacterControllerStepTest : public ControllerScene, public testing::WithParamInterface<StepCase> {};

TEST_P(CharacterControllerStepTest, climbs_a_step_only_up_to_its_step_offset) {
  const StepCase& c = GetParam();
  controller.SetStepOffset(c.stepOffset);
  // The centre is at half the height, which puts the underside on the floor and the top at exactly
  // `stepHeight`.
  Box("Step", {5, c.stepHeight * 0.5f, 0}, {4, c.stepHeight, 10});  // from x = 3 to 7
  // 4 m of walking is enough to meet the edge at x = 3 and, where the step can be climbed, to get
  // well onto it.
  Walk({1, 0, 0}, 4.0f, 60);
  if (c.climbs) {
    EXPECT_GT(Feet().x, 3.5f);
    // On top the skin is kept as well: a step of 0.15 puts the feet at 0.23.
    EXPECT_NEAR(Feet().y, c.stepHeight + kSkin, 0.01f);
    EXPECT_TRUE(controller.IsGrounded());
  } else {
    // The round bottom gets closer to a low step's edge than the radius, never over it.
    EXPECT_LT(Feet().x, 3.0f - 0.2f);
    // The height shows that the player has not been lifted part of the way up the edge.
    EXPECT_NEAR(Feet().y, kSkin, 0.01f);
  }
}

// 0.28 and 0.35 lie on either side of the 0.3 offset. The last case shows that with no offset the
// round bottom does not ride up even a 0.15 m step.
INSTANTIATE_TEST_SUITE_P(CharacterControllerSteps, CharacterControllerStepTest,
                         testing::Values(StepCase{"a_low_step", 0.15f, 0.3f, true},
                                         StepCase{"a_step_just_under_the_offset", 0.28f, 0.3f, true},
                                         StepCase{"a_step_just_over_the_offset", 0.35f, 0.3f, false},
                                         StepCase{"a_knee_high_step", 0.6f, 0.3f, false},
                                         StepCase{"any_step_without_an_offset", 0.15f, 0.0f, false}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.label); });

struct SlopeCase {
  const char* label;
  float degrees;
  bool climbs;
};
std::ostream& operator<<(std::ostream& out, const SlopeCase& c) { return out << c.label; }

class CharacterControllerSlopeTest : public ControllerScene, public testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterControllerSlopeTest, walks_up_slopes_within_its_limit_only) {
  const float angle = GetParam().degrees;
  // A ramp rising along +X from x = 2: a long slab tilted about Z, its top face through (2, 0).
  GameObject& ramp = Object("Ramp", {0, 0, 0});
  ramp.transform().SetEulerAngles({0, 0, angle});
  // The axes are read after the rotation, because the slab's centre is worked out along its tilted
  // sides.
  const glm::vec3 along = ramp.transform().Right();
  const glm::vec3 up = ramp.transform().Up();
  // From (2, 0) the centre lies half the 20 m length up the slope and half the 1 m thickness below
  // the surface.
  ramp.transform().SetPosition(glm::vec3(2, 0, 0) + along * 10.0f - up * 0.5f);
  ramp.AddComponent<BoxCollider>().SetSize({20, 1, 10});

  Walk({1, 0, 0}, 3.0f, 120);
  if (GetParam().climbs) {
    EXPECT_GT(Feet().x, 4.5f);
    // The height a ramp gives this far along, less 0.3 m of tolerance. At 40 degrees and x = 5
    // that is 2.5 * 0.839 - 0.3 = 1.80 m.
    EXPECT_GT(Feet().y, (Feet().x - 2.5f) * std::tan(glm::radians(angle)) - 0.3f);
  } else {
    EXPECT_LT(Feet().x, 2.5f);
    EXPECT_LT(Feet().y, 0.5f);
  }
}

// The limit is left at its default of 45 degrees, so 20 and 40 are below it and 60 is above.
INSTANTIATE_TEST_SUITE_P(CharacterControllerSlopes, CharacterControllerSlopeTest,
                         testing::Values(SlopeCase{"a_gentle_ramp", 20.0f, true}, SlopeCase{"a_steep_ramp", 40.0f, true},
                                         SlopeCase{"too_steep_a_ramp", 60.0f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.label); });

TEST_F(CharacterControllerTest, a_hit_on_a_body_names_the_body_and_its_velocity_is_the_moves) {
  Rigidbody& crate = DynamicBox("Crate", {2, 0.5f, 0});
  // A kinematic body is not driven by forces, so the crate stays put while it is walked into.
  crate.SetIsKinematic(true);
  Step();  // a frame has passed: velocity needs its delta time
  controller.Move({0, -0.1f, 0});
  // Drops the floor contact of the settling move, so the search below sees only what the sideways
  // move reported.
  playerLog.hits.clear();
  controller.Move({3, 0, 0});
  bool touched = false;
  for (const auto& hit : playerLog.hits)
    if (hit.collider == crate.GetComponent<BoxCollider>()) {
      touched = true;
      EXPECT_EQ(hit.rigidbody, &crate);
      EXPECT_NEAR(hit.moveDirection.x, 1.0f, 1e-4f);
      EXPECT_GT(hit.moveLength, 0.9f);
    }
  EXPECT_TRUE(touched);
  // Velocity is the distance covered by the last Move over the frame time. The player started at x
  // = 0, so its position is that distance, and the part of the 3 m cut off by the crate does not
  // count.
  EXPECT_NEAR(controller.Velocity().x, Feet().x / kFrame, 1e-2f);
}

TEST_F(CharacterControllerTest, setting_the_transform_teleports_it) {
  controller.Move({0, -0.1f, 0});
  // The controller has already moved once, so it has a position of its own that this assignment
  // must override. If it did not, the drop below would land at x = 0.
  player.transform().SetPosition({10, 5, 10});
  controller.Move({0, -10, 0});
  EXPECT_NEAR(Feet().x, 10.0f, 1e-5f);
  EXPECT_NEAR(Feet().y, kSkin, 2e-3f);
  // The other controller-sized queries see it there now.
  EXPECT_TRUE(Physics::CheckSphere({10, 1, 10}, 0.1f));
}

TEST_F(CharacterControllerTest, controllers_block_each_other_and_a_disabled_one_neither_moves_nor_blocks) {
  GameObject& other = Object("Other", {3, 0, 0});
  CharacterController& guard = other.AddComponent<CharacterController>();
  guard.SetCenter({0, 1, 0});
  // 40 frames at 5 m/s make 3.3 m, enough to walk past x = 2 if nothing stood there.
  Walk({1, 0, 0}, 5.0f, 40);
  EXPECT_LT(Feet().x, 2.0f + 1e-3f);  // radii 0.5 + 0.5 apart

  guard.SetEnabled(false);
  EXPECT_EQ(guard.Move({1, 0, 0}), CollisionFlags::None);
  // An exact comparison: a disabled controller must leave the transform untouched, not merely
  // close.
  EXPECT_EQ(other.transform().Position().x, 3.0f);
  Walk({1, 0, 0}, 5.0f, 40);
  // Getting here from x = 2 leads straight through the other capsule at x = 3.
  EXPECT_GT(Feet().x, 4.0f);
}

TEST_F(CharacterControllerTest, crouching_shrinks_the_capsule_so_it_passes_under_a_beam) {
  Box("Beam", {3, 1.7f, 0}, {1, 0.6f, 10});  // its underside at 1.4 m
  Walk({1, 0, 0}, 5.0f, 40);
  EXPECT_LT(Feet().x, 2.0f);

  controller.SetHeight(1.2f);
  // The centre has to come down with the height. Left at 1, a 1.2 m capsule would hang from 0.4 to
  // 1.6 and still hit the beam; at 0.6 it spans 0 to 1.2, and with the skin under its feet it tops
  // out at 1.28, below 1.4.
  controller.SetCenter({0, 0.6f, 0});
  EXPECT_NEAR(controller.Bounds().Size().y, 1.2f, 1e-4f);
  Walk({1, 0, 0}, 5.0f, 40);
  EXPECT_GT(Feet().x, 4.0f);
}

TEST_F(CharacterControllerTest, simple_move_falls_under_gravity_and_lands) {
  player.transform().SetPosition({0, 2, 0});
  int airborne = 0;
  // SimpleMove returns whether the player is grounded and is called first in each round, so the
  // loop ends on landing. The count only stops a fall that never ends.
  while (!controller.SimpleMove({1, 5, 0}) && airborne < 120) {
    ++airborne;
    Step();
  }
  // 0.64 s is about 38 frames, in the middle of the two bounds.
  EXPECT_GT(airborne, 20);  // about 0.64 s to fall 2 m
  EXPECT_LT(airborne, 60);
  EXPECT_NEAR(Feet().y, kSkin, 2e-3f);
  EXPECT_NEAR(controller.Velocity().x, 1.0f, 0.05f);  // the Y of the speed is ignored
}

TEST_F(CharacterControllerTest, a_move_shorter_than_the_minimum_does_not_move) {
  // Settles the player on the floor first, so that a correction of its height is not mistaken for
  // the tiny move.
  controller.Move({0, -0.1f, 0});
  const glm::vec3 before = Feet();
  // The motion is dropped as a whole: no contacts are reported, the position stays equal to the
  // bit and the velocity is zero.
  EXPECT_EQ(controller.Move({0.0005f, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(Feet(), before);
  EXPECT_EQ(controller.Velocity(), glm::vec3(0.0f));
}

TEST_F(CharacterControllerTest, unusable_settings_are_reported_and_the_previous_ones_kept) {
  // Three ways to be unusable: below zero, past the range of an angle limit, and not a number. The
  // getters below must still return the defaults.
  controller.SetRadius(-1.0f);
  controller.SetSlopeLimit(200.0f);
  controller.SetSkinWidth(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(controller.Radius(), 0.5f);
  EXPECT_EQ(controller.SlopeLimit(), 45.0f);
  EXPECT_EQ(controller.SkinWidth(), kSkin);
  // The message states the value that stays in force, and the count of 1 checks that it is
  // reported once.
  EXPECT_EQ(log.Count("Player: CharacterController 'radius' is negative or not finite; keeping 0.5"), 1u) << log.Text();
  EXPECT_EQ(log.Count("Player: CharacterController 'slopeLimit'"), 1u) << log.Text();
  EXPECT_EQ(log.Count("Player: CharacterController 'skinWidth'"), 1u) << log.Text();
  // Infinite motion is refused before it reaches the position, which would otherwise be lost for
  // good.
  EXPECT_EQ(controller.Move({0, std::numeric_limits<float>::infinity(), 0}), CollisionFlags::None);
  EXPECT_EQ(log.Count("CharacterController.Move with a non-finite motion"), 1u) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
