#include <cmath>
#include <vector>

#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include "NavTwoRooms.h"

namespace Engine::Testing {
namespace {

// Agents of radius 0.5 idle at the corners of a regular pentagon of circumradius 0.95 m in room
// A: sides 1.12 m (apart, so nobody is pushed) and diagonals 1.81 m, so every agent has every
// other within 2 m, four of its radii.
class NavMeshCrowdingTest : public NavTwoRooms {
 public:
  void SetUp() override {
    NavTwoRooms::SetUp();
    Bake();
  }

  static glm::vec3 Corner(int i) {
    const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 5.0f;
    return glm::vec3(2.5f + 0.95f * std::cos(angle), 0.0f, 2.5f + 0.95f * std::sin(angle));
  }

  NavMeshAgent& At(int i, ObstacleAvoidanceType quality) {
    NavMeshAgent& agent = Agent(Corner(i), "Agent" + std::to_string(i));
    agent.SetObstacleAvoidance(quality);
    agents.push_back(&agent);
    return agent;
  }

  const dtCrowdAgentParams& Params(const NavMeshAgent& agent) { return nav.CrowdAgent(agent)->params; }

  // Each agent's crowd settings against its own quality (-1: no avoidance) or the crowded ones.
  void ExpectCrowded(const NavMeshAgent& agent, bool crowded, int own) {
    SCOPED_TRACE(agent.Name());
    const dtCrowdAgentParams& p = Params(agent);
    EXPECT_FLOAT_EQ(p.collisionQueryRange, crowded ? 2.0f : 6.0f);
    EXPECT_EQ((p.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0, own >= 0);
    if (own >= 0) EXPECT_EQ(p.obstacleAvoidanceType, crowded ? 0 : own);
  }

  std::vector<NavMeshAgent*> agents;
};

TEST_F(NavMeshCrowdingTest, agents_pressed_together_avoid_coarsely_until_they_are_apart_again) {
  using Q = ObstacleAvoidanceType;
  const Q qualities[5] = {Q::HighQualityObstacleAvoidance, Q::MedQualityObstacleAvoidance, Q::NoObstacleAvoidance,
                          Q::GoodQualityObstacleAvoidance, Q::HighQualityObstacleAvoidance};
  const int own[5] = {3, 1, -1, 2, 3};
  for (int i = 0; i < 4; ++i) At(i, qualities[i]);
  Step(3);
  // Three near neighbours each: not crowded.
  for (int i = 0; i < 4; ++i) ExpectCrowded(*agents[i], false, own[i]);

  At(4, qualities[4]);
  Step(3);
  // Four each: all crowded, the one without avoidance still without.
  for (int i = 0; i < 5; ++i) ExpectCrowded(*agents[i], true, own[i]);
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 at = agents[i]->transform().Position();
    EXPECT_LT(std::hypot(at.x - Corner(i).x, at.z - Corner(i).z), 1e-3f) << "idle agents stay put";
  }

  // One leaves for room B: three near each of the others, who stay crowded.
  ASSERT_TRUE(agents[4]->Warp({16.0f, 0.0f, 2.0f}));
  Step(3);
  for (int i = 0; i < 4; ++i) ExpectCrowded(*agents[i], true, own[i]);
  ExpectCrowded(*agents[4], false, own[4]);

  // A second leaves: two near each of the last three, who take back their own quality.
  ASSERT_TRUE(agents[3]->Warp({16.0f, 0.0f, -2.0f}));
  Step(3);
  for (int i = 0; i < 5; ++i) ExpectCrowded(*agents[i], false, own[i]);
}

}  // namespace
}  // namespace Engine::Testing
