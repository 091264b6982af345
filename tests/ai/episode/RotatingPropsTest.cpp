// Decorative props that turn: the continuous spin in the prop's own space, and the eased turn
// from a random start that always ends the same amount from zero.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ai/episode/RotatingProps.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {
namespace {

using Game::Scene::RotateInAxis;
using Game::Scene::RotateInAxisCustom;

// Puts a steady spin or an eased turn on one prop, steps game time and compares the rotation
// reached with one worked out by hand. The eased turn is switched off and on after its data is
// authored, so that it starts with those values. A fixed random seed makes its start angles
// repeatable.
struct RotatingPropsTest : Engine::Testing::SceneTest {
  Engine::TweenSystem tweens{runtime};
  Engine::GameObject& prop = Create("Fan");

  // Angle in degrees between the prop's rotation and `expected`.
  float AngleTo(glm::quat expected) const {
    // A quaternion and its negative are the same rotation, hence the absolute value. The clamp
    // keeps a dot rounded above 1 from making acos return NaN. A dot of 0.707 gives 90 degrees.
    const float dot = std::abs(glm::dot(prop.transform().Rotation(), expected));
    return glm::degrees(2.0f * std::acos(std::min(1.0f, dot)));
  }
};

TEST_F(RotatingPropsTest, a_spin_turns_about_the_props_own_axis_by_its_rate_of_game_time) {
  const glm::quat yawed = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  prop.transform().SetRotation(yawed);
  prop.AddComponent<RotateInAxis>().Set({1.0f, 0.0f, 0.0f}, 45.0f);
  StepSeconds(2.0);
  // 45 degrees a second for 2 s is 90. The spin stands to the right of the yaw, which makes it a
  // turn about the prop's own x; the other order would use the world's.
  const glm::quat expected = yawed * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  EXPECT_LT(AngleTo(expected), 1.0f);
}

class CustomTurnTest : public RotatingPropsTest, public testing::WithParamInterface<int> {};

TEST_P(CustomTurnTest, a_turn_of_ninety_always_ends_ninety_degrees_from_zero_whatever_its_start) {
  Engine::Random::InitState(static_cast<uint64_t>(GetParam()));
  auto& turn = prop.AddComponent<RotateInAxisCustom>();
  Author(turn, R"({"Axis": [0, 1, 0], "RotateDegreesAmount": 90})");
  prop.SetActive(false);
  prop.SetActive(true);
  Step();
  const float start = prop.transform().EulerAngles().y;
  EXPECT_GE(start, -0.01f);
  // A start already at 90 would pass the final check without any turn.
  EXPECT_LT(start, 89.5f);
  StepSeconds(1.8);  // the delay (at most 0.2 s) and the 1.5 s turn
  EXPECT_LT(AngleTo(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CustomTurnTest, testing::Values(1, 2, 3, 4));

TEST_F(RotatingPropsTest, enabling_again_during_a_turn_restarts_from_a_new_random_angle) {
  Engine::Random::InitState(5);
  auto& turn = prop.AddComponent<RotateInAxisCustom>();
  Author(turn, R"({"Axis": [0, 1, 0], "RotateDegreesAmount": 90, "minDelay": 0, "maxDelay": 0})");
  prop.SetActive(false);
  prop.SetActive(true);
  StepSeconds(0.5);
  const float midway = prop.transform().EulerAngles().y;
  prop.SetActive(false);
  prop.SetActive(true);
  // Read before any step, so enabling itself has to set the new angle.
  const float restart = prop.transform().EulerAngles().y;
  EXPECT_GT(std::abs(restart - midway), 0.5f);
  StepSeconds(1.6);
  EXPECT_LT(AngleTo(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))), 0.5f);
}

}  // namespace
}  // namespace Orvalis::Testing
