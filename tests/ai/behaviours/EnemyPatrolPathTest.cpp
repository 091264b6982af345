// A patrol along a fixed waypoint path, back and forth or round, on the test level with real
// navigation, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"

namespace Orvalis::Testing {
namespace {

// Checks the order in which a path provider hands out waypoints, first alone and then through a
// guard that patrols by it. The provider keeps its place between calls, so the expected lists
// depend on a fresh start, and Reset must bring it back there. The last test lets the guard walk
// and compares the positions it announces.
struct PathCase {
  bool cycle;
  int pathLength;
  std::vector<int> expected;  // indices of the waypoints given, from a fresh start
};
class PathProviderTest : public EnemySceneTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathProviderTest, gives_the_waypoints_in_order) {
  std::vector<Game::IA::ZoneWaypointData*> path;
  for (int i = 0; i < GetParam().pathLength; ++i)
    path.push_back(&Create("Wp" + std::to_string(i)).AddComponent<Game::IA::ZoneWaypointData>());
  Engine::GameObject& go = Create("Path");
  Game::IA::WayPointsPathProvider* provider =
      GetParam().cycle ? &go.AddComponent<Game::IA::CycleWayPointsPathProvider>()
                       : &go.AddComponent<Game::IA::WayPointsPathProvider>();
  provider->SetPath(path);
  std::vector<int> given;
  for (size_t n = 0; n < GetParam().expected.size(); ++n) {
    Game::IA::ZoneWaypointData* waypoint = provider->GetNextWayPoint();
    // The pointer becomes its index in the path, and null becomes -1, so an empty path can be
    // compared in the same way.
    given.push_back(waypoint ? static_cast<int>(std::find(path.begin(), path.end(), waypoint) - path.begin()) : -1);
  }
  EXPECT_EQ(given, GetParam().expected);
  // In the first case the provider stands at index 2 on its way back after 11 calls, so giving
  // waypoint 0 next shows that the place is truly cleared.
  provider->Reset();
  Game::IA::ZoneWaypointData* first = provider->GetNextWayPoint();
  EXPECT_EQ(first, path.empty() ? nullptr : path[0]);
}

// Back and forth, an end waypoint is given once per turn: 2, 3, 2 and not 3, 3. A single waypoint
// is simply repeated.
INSTANTIATE_TEST_SUITE_P(Paths, PathProviderTest,
                         testing::Values(PathCase{false, 4, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2}},
                                         PathCase{true, 4, {0, 1, 2, 3, 0, 1, 2}},
                                         PathCase{false, 1, {0, 0, 0}},
                                         PathCase{false, 0, {-1, -1}},
                                         PathCase{true, 0, {-1}}));

TEST_F(EnemySceneTest, a_path_patrol_walks_its_waypoints_in_order_across_rooms) {
  Engine::GameObject& go = Create("PatrolPath");
  auto& provider = go.AddComponent<Game::IA::CycleWayPointsPathProvider>();
  provider.SetPath({zoneA->Waypoints().at(1), zoneB->Waypoints().at(0)});
  pathPatrol = &provider;
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
  guard.patrol->SetIdleTimes(0.5f, 0.5f);
  std::vector<glm::vec3> announced;
  // Subscribed before Start, so that the first destination counts as index 0 in the check below.
  Engine::Subscription s = guard.patrol->OnTargetNewPositionFound.Add([&](glm::vec3 at) { announced.push_back(at); });
  Start(guard);
  StepSeconds(40.0);
  ASSERT_GE(announced.size(), 3u);
  const glm::vec3 a = zoneA->Waypoints().at(1)->Position(), b = zoneB->Waypoints().at(0)->Position();
  // The two waypoints alternate, so even entries are zone A's and odd ones zone B's.
  for (size_t i = 0; i < announced.size(); ++i) EXPECT_EQ(announced[i], i % 2 == 0 ? a : b) << i;
}

}  // namespace
}  // namespace Orvalis::Testing
