/*
 * Walks agents across a baked mesh of two rooms joined by a doorway and checks how they plan,
 * move, halt and refuse bad input. A typical test adds an agent, gives it a destination and steps
 * the runtime, because the path is planned in a step and not in the call that asks for it.
 * Progress is then read from the transform, the simulated position, the velocity and the remaining
 * distance. Several checks follow a setter with no step between, which fixes what must take effect
 * at once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavTwoRooms.h"

namespace Engine::Testing {
namespace {

class NavMeshAgentTest : public NavTwoRooms {
 public:
  // The base set-up must run first, since the bake takes its geometry from the scene.
  void SetUp() override {
    NavTwoRooms::SetUp();
    Bake();
  }
  // Both points lie at z = 3, 20 m apart in x and in different rooms. The doorway is crossed near
  // z = 0, so the way bends and is longer than 20 m.
  const glm::vec3 start{-3.0f, 0.0f, 3.0f};
  const glm::vec3 goal{17.0f, 0.0f, 3.0f};
};

class NavMeshAgentStoppingTest : public NavMeshAgentTest, public testing::WithParamInterface<float> {};

TEST_P(NavMeshAgentStoppingTest, an_agent_walks_through_the_doorway_and_halts_within_its_stopping_distance) {
  NavMeshAgent& agent = Agent(start);
  agent.SetStoppingDistance(GetParam());
  ASSERT_TRUE(agent.IsOnNavMesh());
  // The request waits for the next step. Until then the remaining distance is infinite, so
  // comparing it with the stopping distance cannot report an arrival too early.
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.PathPending());
  EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

  Step();
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_GT(agent.RemainingDistance(), 20.0f);

  // The stretch from x = 5.5 to 8.5 is the passage between the rooms. The largest |z| seen there
  // shows how far the agent strayed from its middle line.
  float widestInCorridor = 0.0f;
  const bool arrived = StepUntil(
      [&] {
        const glm::vec3 p = agent.transform().Position();
        if (p.x > 5.5f && p.x < 8.5f) widestInCorridor = std::max(widestInCorridor, std::abs(p.z));
        // Both conditions are needed, as an agent can be within the stopping distance while it is
        // still braking.
        return agent.RemainingDistance() <= agent.StoppingDistance() && glm::length(agent.Velocity()) < 1e-3f;
      },
      1200);
  ASSERT_TRUE(arrived) << "still " << agent.RemainingDistance() << " m to go";
  EXPECT_LE(widestInCorridor, 0.5f);
  // The halt must be neither short nor too close: with a stopping distance of 2 the agent has to
  // rest between 1.85 and 2.15 m from the goal.
  EXPECT_NEAR(glm::distance(agent.transform().Position(), goal), GetParam(), 0.05f + 0.1f);

  // It stays put, path kept.
  const glm::vec3 rest = agent.transform().Position();
  Step(30);
  EXPECT_LT(glm::distance(agent.transform().Position(), rest), 1e-4f);
  EXPECT_LT(glm::length(agent.Velocity()), 1e-4f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_LE(agent.RemainingDistance(), agent.StoppingDistance());
}
INSTANTIATE_TEST_SUITE_P(StoppingDistances, NavMeshAgentStoppingTest, testing::Values(0.0f, 0.5f, 2.0f));

TEST_F(NavMeshAgentTest, an_agent_moves_at_most_its_speed_on_game_time) {
  NavMeshAgent& agent = Agent(start);
  agent.SetSpeed(2.0f);
  agent.SetDestination(goal);
  // These steps let the agent get up to speed. The 60 measured after them are about one second, so
  // at speed 2 it may cover 2 m at most; the lower bound of 1.5 catches an agent that hardly
  // moves.
  Step(120);
  const glm::vec3 before = agent.transform().Position();
  Step(60);
  EXPECT_LE(glm::distance(agent.transform().Position(), before), 2.0f + 1e-3f);
  EXPECT_GT(glm::distance(agent.transform().Position(), before), 1.5f);

  // Paused time stops it where it is.
  Time::SetTimeScale(0.0f);
  const glm::vec3 paused = agent.transform().Position();
  Step(30);
  // The comparison is exact because with no game time passing there is no drift to allow for.
  EXPECT_EQ(agent.transform().Position(), paused);
}

TEST_F(NavMeshAgentTest, with_update_position_off_the_agent_simulates_but_leaves_the_transform) {
  NavMeshAgent& agent = Agent(start);
  agent.SetUpdatePosition(false);
  agent.SetUpdateRotation(false);
  const glm::vec3 placed = agent.transform().Position();  // put on the mesh surface when it was added
  const glm::quat rotation = agent.transform().Rotation();
  agent.SetDestination(goal);
  Step(60);
  EXPECT_EQ(agent.transform().Position(), placed);
  EXPECT_EQ(agent.transform().Rotation(), rotation);
  // The simulated agent has gone over 2 m while the transform has not moved at all, so during this
  // mode the two positions must not be taken for one another.
  EXPECT_GT(glm::distance(agent.NextPosition(), start), 2.0f);
  EXPECT_GT(glm::length(agent.Velocity()), 1.0f);

  // Switched back on, the Transform joins the simulation.
  agent.SetUpdatePosition(true);
  // There is no step in between, so the setter itself has to bring the transform over.
  EXPECT_EQ(agent.transform().Position(), agent.NextPosition());
}

TEST_F(NavMeshAgentTest, an_agent_faces_where_it_walks) {
  NavMeshAgent& agent = Agent({-3.0f, 0.0f, 2.0f});
  agent.SetAngularSpeed(720.0f);
  agent.SetDestination({3.0f, 0.0f, 2.0f});
  // At 720 degrees a second even a half turn takes 0.25 s, so after about a second the agent must
  // be facing along +x.
  Step(60);
  const glm::vec3 forward = agent.transform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-2f);
  // The turn is about the vertical axis, without any pitch.
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, a_stopped_agent_decelerates_keeps_its_path_and_resumes) {
  NavMeshAgent& agent = Agent(start);
  agent.SetDestination(goal);
  Step(60);
  agent.SetIsStopped(true);
  Step(60);
  EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
  EXPECT_TRUE(agent.HasPath());
  const float left = agent.RemainingDistance();
  // Enough of the way must be left for the walk after resuming to prove something. No new
  // destination is given, so it relies on the path that was kept.
  EXPECT_GT(left, 5.0f);
  agent.SetIsStopped(false);
  EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavMeshAgentTest, an_unreachable_destination_gives_a_partial_path_to_the_nearest_point) {
  NavMeshAgent& agent = Agent(start);
  // This point is on the island, which has mesh of its own but no connection to the rooms. Arrival
  // is therefore measured to the end of the partial path, at about z = 4.5, and not to the point
  // asked for.
  agent.SetDestination({0.0f, 0.0f, 13.0f});
  Step();
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(agent.transform().Position().z, 4.5f, 0.2f);
}

TEST_F(NavMeshAgentTest, reset_path_drops_the_path_and_the_agent_slows_to_a_stop) {
  NavMeshAgent& agent = Agent(start);
  agent.SetDestination(goal);
  Step(60);
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  // Without a path the distance is 0, whereas a pending one gives infinity. A distance of 0 alone
  // does not mean that the agent has arrived; HasPath tells the cases apart.
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  Step(60);
  EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
}

TEST_F(NavMeshAgentTest, warp_places_the_agent_on_the_mesh_and_clears_its_path) {
  NavMeshAgent& agent = Agent(start);
  agent.SetDestination(goal);
  Step(10);
  // The point is 1 m above the floor, and the agent is put down on the mesh beneath it.
  EXPECT_TRUE(agent.Warp({14.0f, 1.0f, -2.0f}));
  EXPECT_FALSE(agent.HasPath());
  EXPECT_NEAR(agent.transform().Position().x, 14.0f, 1e-3f);
  EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.2f);
  // No mesh is near this point, so the warp fails and the agent stays where the first one put it.
  EXPECT_FALSE(agent.Warp({0.0f, 0.0f, 40.0f}));
  EXPECT_NEAR(agent.transform().Position().x, 14.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, moving_the_transform_moves_the_agent_and_it_plans_again) {
  NavMeshAgent& agent = Agent(start);
  agent.SetDestination(goal);
  Step(10);
  agent.transform().SetPosition({14.0f, 0.0f, -3.0f});
  Step();
  EXPECT_NEAR(agent.NextPosition().x, 14.0f, 0.1f);
  // From (14, -3) the goal at (17, 3) is about 6.7 m away, against more than 20 m from the start,
  // so a value below 8 shows that the old path was replaced.
  EXPECT_LT(agent.RemainingDistance(), 8.0f);
  EXPECT_TRUE(WalkUntilArrived(agent));
}

TEST_F(NavMeshAgentTest, base_offset_lifts_the_transform_above_the_mesh) {
  NavMeshAgent& agent = Agent({-3.0f, 1.0f, 3.0f});
  agent.SetBaseOffset(1.0f);
  // Warping after the offset is set places the agent anew: a floor at 0 plus an offset of 1 gives
  // a height of 1. NextPosition includes the offset too, so it can be compared directly with the
  // transform.
  agent.Warp({-3.0f, 1.0f, 3.0f});
  EXPECT_NEAR(agent.transform().Position().y, 1.0f, 0.15f);
  EXPECT_NEAR(agent.NextPosition().y, agent.transform().Position().y, 1e-4f);
}

TEST_F(NavMeshAgentTest, an_agent_away_from_the_mesh_refuses_a_destination) {
  NavMeshAgent& agent = Agent({0.0f, 0.0f, 40.0f}, "Stray");
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(goal));
  EXPECT_TRUE(log.Contains("Stray: \"SetDestination\" can only be called on an active agent that has been placed on a "
                           "NavMesh."));
  Step(10);
  EXPECT_EQ(agent.transform().Position(), glm::vec3(0.0f, 0.0f, 40.0f));

  // Brought near the mesh it joins.
  agent.transform().SetPosition({1.0f, 0.0f, 1.0f});
  // The agent joins during a step, without any call on it.
  Step();
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavMeshAgentTest, agents_bound_for_the_same_spot_do_not_overlap) {
  NavMeshAgent& a = Agent({-3.0f, 0.0f, 2.0f}, "A");
  NavMeshAgent& b = Agent({-3.0f, 0.0f, -2.0f}, "B");
  a.SetDestination({3.0f, 0.0f, 0.0f});
  b.SetDestination({3.0f, 0.0f, 0.0f});
  Step(300);
  // Two agents of radius 0.5 touch when their centres are 1 m apart; 0.9 leaves a little room for
  // the contact to give.
  EXPECT_GE(glm::distance(a.transform().Position(), b.transform().Position()), 0.9f);
}

// One setting with its setter, its getter and a value that must be refused. PrintTo lets a failed
// case show the field and the value in place of raw bytes.
struct BadSetting {
  const char* field;
  void (NavMeshAgent::*set)(float);
  float (NavMeshAgent::*get)() const;
  float value;
  friend void PrintTo(const BadSetting& c, std::ostream* out) { *out << c.field << " = " << c.value; }
};
class NavMeshAgentSettingTest : public NavMeshAgentTest, public testing::WithParamInterface<BadSetting> {};

TEST_P(NavMeshAgentSettingTest, an_unusable_setting_is_reported_and_the_old_value_kept) {
  NavMeshAgent& agent = Agent(start, "Guard");
  const BadSetting& c = GetParam();
  const float before = (agent.*c.get)();
  (agent.*c.set)(c.value);
  // This also catches a stored NaN, which would compare unequal to the old value.
  EXPECT_EQ((agent.*c.get)(), before);
  EXPECT_TRUE(log.Contains(std::string("Guard: '") + c.field + "'")) << log.Text();
}
// The limits differ by field: a radius of 0 is refused, while a stopping distance of 0 is valid
// and used above. The field names become test names, so they must be unique and plain identifiers.
INSTANTIATE_TEST_SUITE_P(
    Fields, NavMeshAgentSettingTest,
    testing::Values(BadSetting{"speed", &NavMeshAgent::SetSpeed, &NavMeshAgent::Speed, -1.0f},
                    BadSetting{"acceleration", &NavMeshAgent::SetAcceleration, &NavMeshAgent::Acceleration, NAN},
                    BadSetting{"stoppingDistance", &NavMeshAgent::SetStoppingDistance, &NavMeshAgent::StoppingDistance,
                               -0.5f},
                    BadSetting{"radius", &NavMeshAgent::SetRadius, &NavMeshAgent::Radius, 0.0f},
                    BadSetting{"height", &NavMeshAgent::SetHeight, &NavMeshAgent::Height, -2.0f},
                    BadSetting{"baseOffset", &NavMeshAgent::SetBaseOffset, &NavMeshAgent::BaseOffset, INFINITY}),
    [](const auto& info) { return std::string(info.param.field); });

TEST_F(NavMeshAgentTest, an_agent_destroyed_while_walking_leaves_the_others_walking) {
  NavMeshAgent& a = Agent(start, "A");
  NavMeshAgent& b = Agent({-3.0f, 0.0f, -3.5f}, "B");
  a.SetDestination(goal);
  b.SetDestination(goal);
  Step(30);
  // From here on the reference to the first agent must not be used.
  Destroy(a.gameObject());
  EXPECT_TRUE(WalkUntilArrived(b));
}

TEST_F(NavMeshAgentTest, a_rebake_puts_agents_back_and_they_carry_on) {
  NavMeshAgent& agent = Agent(start);
  agent.SetDestination(goal);
  Step(30);
  Bake();
  // Checked without a step: the bake itself puts the agent back. The destination is not given
  // again either, so it has to survive the change of mesh.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(WalkUntilArrived(agent));
}

}  // namespace
}  // namespace Engine::Testing
