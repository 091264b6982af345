// Rigid bodies: force modes worked out by hand, gravity, drag, constraints, sleeping, kinematic
// moves and unusable values.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// Steps a gravity-free cube through the simulation and compares its velocity and position with
// values computed from the step length. The usual path is to set up the body, call Tick and read
// back the result, though the explosion test reads the velocity straight after each push. The
// expected numbers hold only while one Tick advances the scene by this constant. Tests that need
// gravity, another mass or further bodies arrange that themselves, starting from the shared
// fixture.
constexpr float kStep = 0.02f;

// A 2 kg unit cube floating at the origin.
class BodyScene : public PhysicsScene {
 public:
  Rigidbody& body = DynamicBox("Body", {0, 0, 0});
  BodyScene() {
    // A mass other than 1 tells the force modes apart: a push of 10 gives 5 as an Impulse but 10
    // as a VelocityChange.
    body.SetMass(2.0f);
    body.SetUseGravity(false);
  }
};

struct ForceCase {
  const char* label;
  ForceMode mode;
  float velocity;  // after one 0.02 s step of a (10, 0, 0) push on 2 kg
};
std::ostream& operator<<(std::ostream& out, const ForceCase& c) { return out << c.label; }

class PhysicsForceModeTest : public BodyScene, public testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, gives_the_velocity_worked_out_by_hand_after_one_step) {
  // On this body the modes should give 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10
  // for VelocityChange.
  body.AddForce({10, 0, 0}, GetParam().mode);
  Tick();
  EXPECT_NEAR(body.Velocity().x, GetParam().velocity, 1e-5f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);
  // Moved by the new velocity over the step.
  EXPECT_NEAR(body.transform().Position().x, GetParam().velocity * kStep, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsForceModes, PhysicsForceModeTest,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * kStep},  // F/m dt
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kStep},  // a dt
                                         ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},             // J/m
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),     // dv
                         [](const testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.label); });

using PhysicsRigidbodyTest = BodyScene;

TEST_F(PhysicsRigidbodyTest, gravity_accelerates_a_body_by_g_over_each_step) {
  body.SetUseGravity(true);
  Tick();
  EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, 1e-5f);
  // The step updates velocity first and then moves by the new value, so the first step already
  // drops the body by 9.81 * 0.02 * 0.02, about 0.0039. Moving by the old velocity would leave it
  // at zero.
  EXPECT_NEAR(body.transform().Position().y, -9.81f * kStep * kStep, 1e-6f);
  // Replaces the gravity vector for the whole scene; the next step gains 5 * 0.02 = 0.1 along Z.
  physics.SetGravity({0, 0, 5});
  Tick();
  EXPECT_NEAR(body.Velocity().z, 5.0f * kStep, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, drag_takes_its_share_of_the_velocity_each_step) {
  body.SetDrag(5.0f);
  body.SetVelocity({10, 0, 0});
  Tick();
  // Drag is a linear factor per step: 10 * (1 - 0.1) = 9. An exponential decay would give about
  // 9.05 and fail the tolerance.
  EXPECT_NEAR(body.Velocity().x, 10.0f * (1.0f - 5.0f * kStep), 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, a_force_off_the_centre_also_turns_the_body) {
  // The push acts half a unit above the centre. It still gives the full 10 / 2 = 5 of linear
  // velocity, and its torque about Z is -0.5 * 10 = -5. The spin is checked only loosely, for its
  // sign and a minimum size.
  body.AddForceAtPosition({10, 0, 0}, {0, 0.5f, 0}, ForceMode::Impulse);
  Tick();
  EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-4f);
  EXPECT_LT(body.AngularVelocity().z, -1.0f);  // r x F points down Z
  EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, an_explosion_pushes_away_with_a_linear_falloff_within_its_radius) {
  body.transform().SetPosition({3, 0, 0});
  body.SetMass(1.0f);
  // Lets the simulation take over the new position and mass before the explosion measures its
  // distance.
  Tick();
  // The nearest point of the cube is 2.5 m away: 1 - 2.5 / 6 of the force.
  body.AddExplosionForce(60.0f, {0, 0, 0}, 6.0f, 0.0f, ForceMode::Impulse);
  // Works out as 60 * 0.5833 = 35 at a mass of 1. It is read without a Tick, so the impulse shows
  // in the velocity at once.
  EXPECT_NEAR(body.Velocity().x, 60.0f * (1.0f - 2.5f / 6.0f), 1e-3f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);

  body.SetVelocity({0, 0, 0});
  // The radius of 2 ends before the cube's nearest point at 2.5.
  body.AddExplosionForce(60.0f, {0, 0, 0}, 2.0f, 0.0f, ForceMode::Impulse);
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));  // out of reach

  // The fourth argument, zero until now, adds an upward share to a push that would otherwise run
  // purely along X.
  body.AddExplosionForce(60.0f, {0, 0, 0}, 6.0f, 1.0f, ForceMode::Impulse);
  EXPECT_GT(body.Velocity().y, 1.0f);  // lifted
}

TEST_F(PhysicsRigidbodyTest, frozen_axes_neither_move_nor_turn) {
  body.SetUseGravity(true);
  // Gravity and the torque below both work against these constraints, while X stays free: 3 * 10 *
  // 0.02 = 0.6 of travel.
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  body.AddTorque({0, 0, 10}, ForceMode::VelocityChange);
  Tick(10);
  EXPECT_NEAR(body.transform().Position().y, 0.0f, 1e-6f);
  EXPECT_NEAR(body.transform().Position().x, 3.0f * 10 * kStep, 1e-4f);
  EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.0f, 1e-6f);
}

TEST_F(PhysicsRigidbodyTest, a_sleeping_body_stays_put_until_woken) {
  body.SetUseGravity(true);
  // Gravity is on, so sleep alone holds the body in place during the next five steps.
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  Tick(5);
  EXPECT_EQ(body.transform().Position(), glm::vec3(0.0f));
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  Tick(5);
  EXPECT_LT(body.transform().Position().y, 0.0f);
}

TEST_F(PhysicsRigidbodyTest, a_resting_body_falls_asleep_and_a_push_wakes_it) {
  body.SetUseGravity(true);
  // Puts the cube's bottom face at y = 0, half its height below the centre.
  body.transform().SetPosition({0, 0.5f, 0});
  Floor();
  // 200 steps are 4 seconds of simulation, time for the body to settle and go to sleep.
  Tick(200);
  EXPECT_TRUE(body.IsSleeping());
  // The push wakes the body immediately, without a Tick in between.
  body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsRigidbodyTest, moving_the_transform_teleports_a_body_and_keeps_its_velocity) {
  body.SetVelocity({1, 0, 0});
  Tick();
  // Overrides the 0.02 travelled so far. The next step then moves on from 10 by 1 * 0.02, which
  // shows that the teleport did not reset the velocity.
  body.transform().SetPosition({10, 0, 0});
  Tick();
  EXPECT_NEAR(body.transform().Position().x, 10.0f + kStep, 1e-5f);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, a_kinematic_body_moves_where_it_is_told_and_pushes_dynamic_ones) {
  Rigidbody& pusher = DynamicBox("Pusher", {-2, 0, 0});
  pusher.SetIsKinematic(true);
  for (int i = 1; i <= 40; ++i) {
    // Each target is computed from the start and not added up, so rounding does not build up. At
    // 0.05 a step the pusher arrives at x = 0 on the 40th, with its front face at 0.5.
    pusher.MovePosition({-2.0f + 0.05f * static_cast<float>(i), 0, 0});
    Tick();
  }
  EXPECT_NEAR(pusher.transform().Position().x, 0.0f, 1e-5f);
  EXPECT_GT(body.transform().Position().x, 0.5f);  // shoved along
  // Forces do nothing to a kinematic body.
  pusher.AddForce({100, 0, 0}, ForceMode::VelocityChange);
  Tick();
  EXPECT_NEAR(pusher.transform().Position().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, turning_kinematic_and_back_keeps_the_body_in_the_world) {
  body.SetIsKinematic(true);
  // Gravity is switched on while the body is kinematic and must not move it; it takes hold once
  // the body is dynamic again.
  body.SetUseGravity(true);
  Tick(5);
  EXPECT_EQ(body.transform().Position(), glm::vec3(0.0f));
  body.SetIsKinematic(false);
  Tick(5);
  EXPECT_LT(body.transform().Position().y, 0.0f);
}

TEST_F(PhysicsRigidbodyTest, colliders_added_later_join_the_body) {
  GameObject& arm = Object("Arm", {2, 0, 0}, &body.transform());
  SphereCollider& hand = arm.AddComponent<SphereCollider>();
  // The collider finds the body on its parent as soon as it is added, before any step.
  EXPECT_EQ(hand.AttachedRigidbody(), &body);
  body.SetVelocity({0, 1, 0});
  Tick();
  EXPECT_NEAR(arm.transform().Position().y, kStep, 1e-5f);
  RaycastHit hit;
  // At x = 2 the ray passes clear of the body's own cube, which ends at 0.5, so only the hand can
  // be hit.
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit, 10.0f));
  EXPECT_EQ(hit.collider, &hand);
  EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(PhysicsRigidbodyTest, continuous_detection_stops_a_fast_ball_that_discrete_steps_jump_over) {
  // Spans x from 4.95 to 5.05 and z from -2 to 2, so it stands across the three lanes used below.
  Box("Pane", {5, 0, 0}, {0.1f, 4, 4});
  auto shoot = [&](CollisionDetectionMode mode, float z) -> Rigidbody& {
    GameObject& go = Object("Shot", {0, 0, z});
    go.AddComponent<SphereCollider>().SetRadius(0.05f);
    Rigidbody& shot = go.AddComponent<Rigidbody>();
    shot.SetUseGravity(false);
    shot.SetCollisionDetectionMode(mode);
    // Discrete steps put the ball at x = 4 and then at 6, never touching the pane.
    shot.SetVelocity({100, 0, 0});  // 2 m a step
    return shot;
  };
  Rigidbody& discrete = shoot(CollisionDetectionMode::Discrete, -1.0f);
  Rigidbody& continuous = shoot(CollisionDetectionMode::Continuous, 1.0f);
  // The sweep honours the layer matrix too.
  Rigidbody& unseen = shoot(CollisionDetectionMode::Continuous, 0.0f);
  // The layer and the ignored pair are set before the first Tick, so this shot never runs with
  // collisions on. It should fly through although its detection is continuous.
  unseen.gameObject().SetLayer(3);
  physics.IgnoreLayerCollision(3, 0);
  Tick(10);
  EXPECT_GT(discrete.transform().Position().x, 10.0f);
  EXPECT_LT(continuous.transform().Position().x, 5.0f);
  EXPECT_GT(unseen.transform().Position().x, 10.0f);
}

TEST_F(PhysicsRigidbodyTest, unusable_values_are_reported_and_the_previous_ones_kept) {
  // Zero and negative mass are both refused, which accounts for the two messages below; the 2 from
  // the fixture stays.
  body.SetMass(0.0f);
  body.SetMass(-3.0f);
  body.SetDrag(-1.0f);
  body.AddForce({std::numeric_limits<float>::infinity(), 0, 0});
  EXPECT_EQ(body.Mass(), 2.0f);
  EXPECT_EQ(body.Drag(), 0.0f);
  EXPECT_EQ(log.Count("Body: Rigidbody 'mass' must be above zero; keeping 2"), 2u) << log.Text();
  EXPECT_EQ(log.Count("Body: Rigidbody 'drag'"), 1u) << log.Text();
  EXPECT_EQ(log.Count("Body: Rigidbody.AddForce"), 1u) << log.Text();
  Tick();
  // The infinite force must have been dropped altogether: had any of it been kept, this step would
  // have spoiled the velocity.
  EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace Engine::Testing
