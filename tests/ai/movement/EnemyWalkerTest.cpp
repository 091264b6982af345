// The walker and the path calculator on the test level's mesh: speeds by pace and by difficulty,
// the per-frame turn, arrival reported every frame within reach, direct moves and the 2.5 m
// fallback of the path calculator.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ai/EnemySceneTest.h"
#include "ai/controller/EnemyProperties.h"
#include "core/scriptables/EnemyStatsData.h"
#include "core/scriptables/IEnemyAsset.h"
#include "platform/navigation/NavMesh.h"

namespace Orvalis::Testing {
namespace {

using Data::DifficultyMode;
using Game::IA::State;

// An asset listing one stats record per mode, speeds numbered by the mode.
class TestEnemyAsset final : public Game::IA::IEnemyAsset {
 public:
  TestEnemyAsset() {
    for (int mode = 0; mode < 4; ++mode) {
      auto stats = Game::IA::EnemyStatsData::Create();
      stats->SetSpeed(1.0f + mode);
      stats->SetRunSpeed(10.0f + mode);
      stats->SetCrouchSlowSpeed(0.1f + mode);
      stats->SetCrouchFastSpeed(0.5f + mode);
      entries.push_back({static_cast<DifficultyMode>(mode), stats});
    }
  }
  const std::string& EnemyName() const override { return name; }
  const std::vector<Game::IA::EnemyStatsByGameMode>& Stats() const override { return entries; }

 private:
  std::string name = "Guard";
  std::vector<Game::IA::EnemyStatsByGameMode> entries;
};

struct EnemyWalkerTest : EnemySceneTest {
  Enemy e = MakeEnemy({-3.0f, 0.0f, -3.0f});
  Game::IA::EnemyWalkerNavigation& walker = *e.walker;
};

struct PaceCase {
  bool run, crouch;
  float speed;
};
class EnemyPaceTest : public EnemyWalkerTest, public testing::WithParamInterface<PaceCase> {};

TEST_P(EnemyPaceTest, the_pace_picks_one_of_the_four_speeds) {
  walker.SetWalkSpeed(1.0f);
  walker.SetRunSpeed(3.5f);
  walker.SetCrouchSlowSpeed(0.5f);
  walker.SetCrouchFastSpeed(0.9f);
  float reported = -1.0f;
  Engine::Subscription s = walker.OnWalkSpeedUpdated.Add([&](float v) { reported = v; });
  if (GetParam().crouch) walker.OnStartCrouching();
  walker.BeginAbility(GetParam().run);
  EXPECT_FLOAT_EQ(walker.Speed(), GetParam().speed);
  EXPECT_FLOAT_EQ(reported, GetParam().speed);
}
INSTANTIATE_TEST_SUITE_P(Paces, EnemyPaceTest,
                         testing::Values(PaceCase{false, false, 1.0f}, PaceCase{true, false, 3.5f},
                                         PaceCase{false, true, 0.5f}, PaceCase{true, true, 0.9f}));

TEST_F(EnemyWalkerTest, climbing_slows_to_0_4_and_leaving_a_climb_while_crouching_restores_the_walk_or_run) {
  walker.BeginAbility(true);
  walker.OnStartCrouching();
  walker.OnStartClimbing();
  EXPECT_FLOAT_EQ(walker.Speed(), 0.4f);
  walker.OnStopClimbing();
  EXPECT_FLOAT_EQ(walker.Speed(), walker.RunSpeed());
  walker.StopAbility();
  EXPECT_FLOAT_EQ(walker.Speed(), 0.0f);
  // Crouching while stopped keeps the agent still.
  walker.OnStartCrouching();
  EXPECT_FLOAT_EQ(walker.Speed(), 0.0f);
}

class EnemyDifficultyTest : public EnemyWalkerTest, public testing::WithParamInterface<int> {};

TEST_P(EnemyDifficultyTest, the_start_of_the_level_gives_the_walker_the_speeds_of_the_difficulty) {
  TestEnemyAsset asset;
  auto& properties = e.go->AddComponent<Game::IA::EnemyProperties>();
  properties.SetData(&asset);
  properties.Inject(&settings);
  settings.SetDifficultyMode(static_cast<DifficultyMode>(GetParam()));
  Step();  // the walker subscribes when it starts
  restarter.StartLevel();
  const float mode = static_cast<float>(GetParam());
  EXPECT_FLOAT_EQ(walker.WalkSpeed(), 1.0f + mode);
  EXPECT_FLOAT_EQ(walker.RunSpeed(), 10.0f + mode);
  EXPECT_FLOAT_EQ(walker.CrouchSlowSpeed(), 0.1f + mode);
  EXPECT_FLOAT_EQ(walker.CrouchFastSpeed(), 0.5f + mode);
}
INSTANTIATE_TEST_SUITE_P(Modes, EnemyDifficultyTest, testing::Values(0, 1, 2, 3));

TEST_F(EnemyWalkerTest, each_frame_the_enemy_turns_about_the_vertical_toward_its_next_corner) {
  Step();
  e.agent->SetAngularSpeed(6.0f);  // 6 x 1/60 s: a tenth of the way each frame
  walker.BeginAbility(false);
  walker.SetDestination({-3.0f, 0.0f, 3.0f});  // straight ahead along +z... then turned to +x
  walker.SetDestination({3.0f, 0.0f, -3.0f});
  Step();  // the path is planned
  const glm::quat before = e.go->transform().Rotation();
  const glm::vec3 toCorner = e.agent->SteeringTarget() - e.go->transform().Position();
  Step();
  // By hand: C is the identity, L turns +z onto +x (a quarter turn about y), the goal is
  // (w = L.w, x = 0, y = L.y, z = 0) and the new rotation is C + 0.1 (goal - C), normalized.
  ASSERT_NEAR(toCorner.z, 0.0f, 0.05f);
  const float half = glm::radians(45.0f);
  const glm::quat goal(std::cos(half), 0.0f, std::sin(half), 0.0f);
  const glm::quat expected = glm::normalize(before * 0.9f + goal * 0.1f);
  const glm::quat after = e.go->transform().Rotation();
  EXPECT_NEAR(after.w, expected.w, 1e-3f);
  EXPECT_NEAR(after.y, expected.y, 1e-3f);
  EXPECT_NEAR(after.x, 0.0f, 1e-6f);
  EXPECT_NEAR(after.z, 0.0f, 1e-6f);
}

TEST_F(EnemyWalkerTest, within_0_6_m_of_the_destination_the_arrival_is_raised_on_every_frame_until_it_stops) {
  Step();
  int arrivals = 0;
  Engine::Subscription s = walker.OnWalkingDestinationReached.Add([&] { ++arrivals; });
  walker.BeginAbility(false);
  walker.SetDestination({-1.0f, 0.0f, -3.0f});
  ASSERT_TRUE(StepUntil([&] { return arrivals > 0; }, 400));
  // The first report comes before the end, within reach along the path and in a straight line.
  EXPECT_LT(glm::distance(e.go->transform().Position(), glm::vec3(-1.0f, 0.1f, -3.0f)), 0.65f);
  Step(10);
  EXPECT_EQ(arrivals, 11);
  walker.StopAbility();
  Step(5);
  EXPECT_EQ(arrivals, 11);
}

TEST_F(EnemyWalkerTest, a_start_place_beyond_2_m_is_reached_at_once_and_one_within_2_m_over_distance_over_walk_speed) {
  Step();
  Engine::GameObject& far = Create("Far");
  far.transform().SetPosition({3.0f, 0.1f, 3.0f});
  Engine::Task<> instant = walker.MoveToTransform(far.transform(), Game::IA::Location::Initial);
  EXPECT_TRUE(instant.IsCompleted());
  EXPECT_LT(glm::distance(e.go->transform().Position(), far.transform().Position()), 1e-4f);

  Engine::GameObject& near = Create("Near");
  near.transform().SetPosition({4.5f, 0.1f, 3.0f});
  walker.SetWalkSpeed(1.5f);  // 1.5 m at 1.5 m/s: one second
  Engine::Task<> smooth = walker.MoveToTransform(near.transform(), Game::IA::Location::Initial);
  StepSeconds(0.5);
  EXPECT_FALSE(smooth.IsCompleted());
  const float halfway = e.go->transform().Position().x;
  EXPECT_GT(halfway, 3.2f);
  EXPECT_LT(halfway, 4.4f);
  StepSeconds(0.55);
  EXPECT_TRUE(smooth.IsCompleted());
  EXPECT_LT(glm::distance(e.go->transform().Position(), near.transform().Position()), 0.05f);
}

TEST_F(EnemyWalkerTest, a_smooth_move_at_walk_speed_0_is_instant_instead_of_endless) {
  Step();
  Engine::GameObject& near = Create("Near");
  near.transform().SetPosition({-2.0f, 0.1f, -3.0f});
  walker.SetWalkSpeed(0.0f);
  Engine::Task<> move = walker.MoveToTransformSmooth(near.transform());
  EXPECT_TRUE(move.IsCompleted());
  EXPECT_LT(glm::distance(e.go->transform().Position(), near.transform().Position()), 1e-4f);
  // A move onto the agent's own object completes at once.
  EXPECT_TRUE(walker.MoveToTransformSmooth(e.go->transform(), 3.0f).IsCompleted());
}

TEST_F(EnemyWalkerTest, a_destination_for_a_switched_off_agent_is_dropped_with_a_log_line) {
  Step();
  e.agent->SetEnabled(false);
  walker.SetDestination(Engine::NavMeshPath{}, {3.0f, 0.0f, 3.0f});
  EXPECT_TRUE(log.Contains("MAL: no se ha podido asignar el path"));
  EXPECT_TRUE(e.paths->CalculatePath({3.0f, 0.0f, 3.0f}).Corners().empty());
}

struct SampleCase {
  glm::vec3 target;
  bool found;
  glm::vec3 end;
};
class PathCalculatorTest : public EnemyWalkerTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(PathCalculatorTest, a_target_off_the_mesh_is_replaced_by_the_nearest_mesh_point_within_2_5_m) {
  Step();
  const Engine::NavMeshPath path = e.paths->CalculatePath(GetParam().target);
  ASSERT_EQ(!path.Corners().empty(), GetParam().found);
  if (GetParam().found) {
    EXPECT_LT(glm::distance(path.Corners().back(), GetParam().end), 0.15f);
  }
}
INSTANTIATE_TEST_SUITE_P(
    Targets, PathCalculatorTest,
    testing::Values(SampleCase{{3.0f, 0.0f, 3.0f}, true, {3.0f, 0.0f, 3.0f}},
                    // 1 m beyond room A's walkable edge (x 4.5): the edge point.
                    SampleCase{{2.0f, 0.0f, 5.5f}, true, {2.0f, 0.0f, 4.5f}},
                    // 3 m beyond it: nothing within 2.5 m.
                    SampleCase{{2.0f, 0.0f, 7.6f}, false, {}}));

}  // namespace
}  // namespace Orvalis::Testing
