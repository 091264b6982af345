/*
 * Puts obstacles into a baked two-room level and checks what they do to the mesh and to agents
 * walking on it. Tests place and configure an obstacle, advance the frames and only then query,
 * because a hole is cut or closed during an update and not by the setter. Many read the outcome
 * through one fixed path between the rooms: complete while the doorway is open, partial once a
 * hole closes it. The others watch where an agent goes, sample points of the mesh or read the log.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "NavTwoRooms.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace Engine::Testing {
namespace {

class NavMeshObstacleTest : public NavTwoRooms {
 public:
  // The bake runs before a test creates its obstacle, so a hole is cut into a finished mesh and
  // not left out by the bake itself.
  void SetUp() override {
    NavTwoRooms::SetUp();
    Bake();
  }

  // A carving crate in the middle of the corridor: with the agent radius it fills the doorway.
  NavMeshObstacle& Crate(glm::vec3 at = {7.0f, 0.5f, 0.0f}) {
    GameObject& go = Create("Crate");
    go.transform().SetPosition(at);
    auto& obstacle = go.AddComponent<NavMeshObstacle>();
    // Half the box plus the 0.5 m agent radius blocks 1 m to either side of the crate's centre,
    // more than the strip of mesh that runs through the corridor.
    obstacle.SetSize({1.0f, 1.0f, 1.0f});
    obstacle.SetCarving(true);
    return obstacle;
  }

  // The return value of the query is dropped because a partial path also counts as found; only the
  // status tells an open doorway from a closed one.
  NavMeshPathStatus Crossing() {
    NavMeshPath path;
    NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {17.0f, 0.0f, 3.0f}, NavMesh::AllAreas, path);
    return path.Status();
  }
};

TEST_F(NavMeshObstacleTest, a_carving_obstacle_closes_the_doorway_on_the_next_update) {
  NavMeshObstacle& crate = Crate();
  // Asked before the first Step, so the new obstacle has not touched the mesh yet.
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathComplete);
  Step();
  EXPECT_TRUE(crate.IsCarved());
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshObstacleTest, a_capsule_obstacle_carves_too) {
  NavMeshObstacle& post = Crate({7.0f, 1.0f, 0.0f});
  post.SetShape(NavMeshObstacleShape::Capsule);
  // 0.3 m plus the 0.5 m agent radius cuts 0.8 m to either side of the post, which still closes
  // the corridor.
  post.SetRadius(0.3f);
  Step();
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshObstacleTest, an_obstacle_that_does_not_carve_leaves_the_mesh_alone) {
  NavMeshObstacle& crate = Crate();
  crate.SetCarving(false);
  Step();
  EXPECT_FALSE(crate.IsCarved());
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, agents_walk_around_an_obstacle_that_cuts_no_hole) {
  // The crate stands on the straight line from the agent's start to its destination, so an agent
  // that ignored it would pass through its centre and bring `closest` down to about 0.
  NavMeshObstacle& crate = Crate({0.0f, 0.5f, 2.5f});
  crate.SetCarving(false);
  NavMeshAgent& agent = Agent({-3.0f, 0.0f, 2.5f});
  agent.SetDestination({3.0f, 0.0f, 2.5f});
  float closest = INFINITY;
  const bool arrived = StepUntil(
      [&] {
        const glm::vec3 p = agent.transform().Position();
        // Measured flat in XZ from the crate's centre at (0, 2.5), and before the arrival check,
        // so the last position counts too.
        closest = std::min(closest, std::hypot(p.x, p.z - 2.5f));
        return WalkUntilArrived(agent, 0);
      },
      1200);
  EXPECT_TRUE(arrived);
  // The crate's half width and the agent's radius, less what the disc cuts off the crate's corners.
  EXPECT_GT(closest, 0.85f);
}

struct Reopening {
  const char* name;
  std::function<void(NavMeshObstacle&)> act;
  int frames = 1;  // a destroyed component goes at the end of its frame
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const Reopening& c, std::ostream* out) { *out << c.name; }
};
class NavMeshObstacleReopenTest : public NavMeshObstacleTest, public testing::WithParamInterface<Reopening> {};

TEST_P(NavMeshObstacleReopenTest, the_doorway_reopens_on_the_next_update) {
  NavMeshObstacle& crate = Crate();
  Step();
  // The doorway must be shut first, or the final check would pass without anything having
  // reopened.
  ASSERT_EQ(Crossing(), NavMeshPathStatus::PathPartial);
  GetParam().act(crate);
  Step(GetParam().frames);
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathComplete);
}
// `MovedAway` needs one frame like the others: the old hole goes as soon as the obstacle moves,
// even though a new one has to wait until it rests.
INSTANTIATE_TEST_SUITE_P(
    Ways, NavMeshObstacleReopenTest,
    testing::Values(Reopening{"Disabled", [](NavMeshObstacle& o) { o.SetEnabled(false); }},
                    Reopening{"ObjectDeactivated", [](NavMeshObstacle& o) { o.gameObject().SetActive(false); }},
                    Reopening{"Destroyed", [](NavMeshObstacle& o) { Destroy(o); }, 2},
                    Reopening{"CarvingOff", [](NavMeshObstacle& o) { o.SetCarving(false); }},
                    Reopening{"MovedAway", [](NavMeshObstacle& o) { o.transform().SetPosition({0, 0.5f, -4}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshObstacleTest, a_moved_obstacle_carves_again_only_once_it_has_rested) {
  NavMeshObstacle& crate = Crate({14.0f, 0.5f, -4.0f});
  crate.SetCarvingTimeToStationary(0.5f);
  // This update takes in the first position, so the change that follows counts as a move.
  Step();
  crate.transform().SetPosition({7.0f, 0.5f, 0.0f});
  Step();
  EXPECT_FALSE(crate.IsCarved());
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathComplete);
  // 0.4 s of rest is short of the 0.5 s asked for; the 0.2 s after it make about 0.6 s, and the
  // hole appears.
  StepSeconds(0.4);
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathComplete);
  StepSeconds(0.2);
  EXPECT_TRUE(crate.IsCarved());
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshObstacleTest, without_carve_only_stationary_the_hole_follows_the_obstacle) {
  NavMeshObstacle& crate = Crate({14.0f, 0.5f, -4.0f});
  // The rest period no longer applies, so a single Step after the move is enough to close the
  // doorway.
  crate.SetCarveOnlyStationary(false);
  Step();
  crate.transform().SetPosition({7.0f, 0.5f, 0.0f});
  Step();
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathPartial);
  // Moves within the threshold leave the hole where it is.
  crate.transform().SetPosition({7.05f, 0.5f, 0.0f});
  Step();
  EXPECT_EQ(Crossing(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshObstacleTest, an_agent_walking_to_the_other_room_halts_short_of_a_closed_doorway) {
  NavMeshAgent& agent = Agent({-3.0f, 0.0f, 3.0f});
  agent.SetDestination({17.0f, 0.0f, 3.0f});
  // Half a second lets the agent set out while the way is still open. At 3.5 m/s it covers at most
  // 1.75 m and is still in room A when the crate appears.
  Step(30);
  Crate();
  Step();
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(WalkUntilArrived(agent));
  // The crate's near face is at 6.5 and the agent's radius takes off another 0.5, giving 6.0; the
  // 0.2 allows for the voxel size of the mesh edge.
  EXPECT_LT(agent.transform().Position().x, 7.0f - 0.5f - 0.5f + 0.2f);
}

TEST_F(NavMeshObstacleTest, a_turned_obstacle_carves_its_turned_footprint) {
  // A 3 m plank turned 45 degrees: the mesh is gone along it and kept beside it.
  NavMeshObstacle& plank = Crate({2.0f, 0.5f, 1.0f});
  plank.SetSize({3.0f, 1.0f, 0.1f});
  plank.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  StepSeconds(1.0);  // turning it counts as moving: it carves once it rests
  const glm::vec3 center{2.0f, 0.0f, 1.0f};
  // Read after the turn, so the probe points follow the plank whichever way a positive yaw rotates
  // it.
  const glm::vec3 right = plank.transform().Right(), forward = plank.transform().Forward();
  NavMeshHit hit;
  // Along the plank the hole reaches 1.5 + 0.5 = 2.0 m from the centre, 0.4 m past the probe and
  // beyond its 0.25 m search. Across it the hole ends at 0.05 + 0.5 = 0.55 m, well short of the
  // second probe.
  EXPECT_FALSE(NavMesh::SamplePosition(center + 1.6f * right, hit, 0.25f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition(center + 1.6f * forward, hit, 0.25f, NavMesh::AllAreas));
}

TEST_F(NavMeshObstacleTest, unusable_sizes_are_reported_and_kept) {
  NavMeshObstacle& crate = Crate();
  crate.SetSize({-1.0f, 1.0f, 1.0f});
  crate.SetRadius(NAN);
  // The size is still the one `Crate` had set, and the radius is the one a new obstacle starts
  // with.
  EXPECT_EQ(crate.Size(), glm::vec3(1.0f));
  EXPECT_EQ(crate.Radius(), 0.5f);
  EXPECT_TRUE(log.Contains("Crate: 'size'"));
  EXPECT_TRUE(log.Contains("Crate: 'radius'"));
}

}  // namespace
}  // namespace Engine::Testing
