// The line-of-sight test: the limits of each form, then the one ray that must hit the target first.
#include <gtest/gtest.h>

#include "ai/senses/VisibleFromChecker.h"
#include "platform/physics/PhysicsScene.h"

namespace Orvalis::Testing {
namespace {

using Engine::BoxCollider;
using Engine::Physics;
using Engine::Transform;
using Orvalis::Game::Environment::VisibleFromChecker;

constexpr std::uint32_t kAll = Physics::DefaultRaycastLayers;
constexpr int kGlass = 8;

// The eye at the origin looks along +Z (its forward); the target is a unit box whose object sits
// `distance` ahead on that axis, unless a test moves it.
struct SightScene : Engine::Testing::PhysicsScene {
  Transform& eye = Object("Eye", {0, 0, 0}).transform();
  BoxCollider& target = Box("Target", {0, 0, 5});

  void Place(glm::vec3 position) {
    target.transform().SetPosition(position);
    Physics::SyncTransforms();  // queries see the poses of the last step otherwise
  }
  BoxCollider& Wall(glm::vec3 position, int layer = 0) {
    BoxCollider& wall = Box("Wall", position, {3, 3, 0.2f});
    wall.gameObject().SetLayer(layer);
    return wall;
  }

  struct Answers {
    bool transform, point, angle, cone;
  };
  // Every form with the same limits: maximum 5, half-angle 45, minimum 1 for the cone.
  Answers Ask(float max = 5.0f, std::uint32_t mask = kAll) {
    return {VisibleFromChecker::CheckTarget(target, eye, max, mask),
            VisibleFromChecker::CheckTarget(target, eye.Position(), max, mask),
            VisibleFromChecker::CheckTarget(target, eye, max, 45.0f, mask),
            VisibleFromChecker::CheckTarget(target, eye, 1.0f, max, 45.0f, mask)};
  }
};

#define EXPECT_ANSWERS(a, t, p, an, c) \
  do {                                 \
    auto answers = (a);                \
    EXPECT_EQ(answers.transform, t);   \
    EXPECT_EQ(answers.point, p);       \
    EXPECT_EQ(answers.angle, an);      \
    EXPECT_EQ(answers.cone, c);        \
  } while (0)

TEST_F(SightScene, the_maximum_distance_passes_every_form_but_the_cone) {
  EXPECT_ANSWERS(Ask(5.0f), true, true, true, false);
  EXPECT_ANSWERS(Ask(5.01f), true, true, true, true);
  EXPECT_ANSWERS(Ask(4.99f), false, false, false, false);
}

TEST_F(SightScene, a_wall_on_the_mask_blocks_and_one_off_the_mask_or_a_trigger_does_not) {
  BoxCollider& wall = Wall({0, 0, 2.5f}, kGlass);
  EXPECT_ANSWERS(Ask(6.0f, kAll), false, false, false, false);
  EXPECT_ANSWERS(Ask(6.0f, kAll & ~(1u << kGlass)), true, true, true, true);

  wall.SetIsTrigger(true);
  EXPECT_ANSWERS(Ask(6.0f, kAll), true, true, true, true);
}

TEST_F(SightScene, the_half_angle_bounds_the_angle_and_cone_forms_only) {
  Place({4, 0, 4.1f});  // 44.3 degrees off the forward, 5.73 away
  EXPECT_ANSWERS(Ask(6.0f), true, true, true, true);
  Place({4.1f, 0, 4});  // 45.7 degrees
  EXPECT_ANSWERS(Ask(6.0f), true, true, false, false);
}

TEST_F(SightScene, the_cone_tests_a_target_nearer_than_its_minimum_by_the_ray_alone) {
  Place({0, 0, -0.9f});  // behind the eye, inside the minimum
  EXPECT_ANSWERS(Ask(6.0f), true, true, false, true);
  Place({0, 0, -1.1f});  // behind, beyond the minimum
  EXPECT_ANSWERS(Ask(6.0f), true, true, false, false);
}

TEST_F(SightScene, a_collider_out_of_the_rays_reach_is_not_seen_though_its_object_is_near) {
  target.SetCenter({0, 0, 3});  // the box's near face at 7.5 while its object stands at 5
  EXPECT_ANSWERS(Ask(6.0f), false, false, false, false);
}

TEST_F(SightScene, only_the_given_collider_counts_as_the_target) {
  BoxCollider& shield = target.gameObject().AddComponent<BoxCollider>();
  shield.SetCenter({0, 0, -1.5f});
  shield.SetSize({2, 2, 0.2f});
  EXPECT_FALSE(VisibleFromChecker::CheckTarget(target, glm::vec3(0), glm::vec3(0, 0, 1), 10.0f, kAll));
  EXPECT_TRUE(VisibleFromChecker::CheckTarget(shield, glm::vec3(0), glm::vec3(0, 0, 1), 10.0f, kAll));
  // The ray's length counts, not the direction's.
  EXPECT_TRUE(VisibleFromChecker::CheckTarget(shield, glm::vec3(0), glm::vec3(0, 0, 0.01f), 10.0f, kAll));
  EXPECT_FALSE(VisibleFromChecker::CheckTarget(shield, glm::vec3(0), glm::vec3(0, 0, 1), 3.0f, kAll));
}

}  // namespace
}  // namespace Orvalis::Testing
