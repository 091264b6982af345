/*
 * Runs the static NavMesh queries on the baked two-room level and compares the answers with its
 * geometry, drawn in by the agent's radius. An answer has two parts, the return value and the path
 * or hit that the call fills in, and the tests check that they agree. A path that gets only part
 * of the way still returns true, so its status has to be read as well. The last tests repeat the
 * queries with no mesh and with no navigation system, where nothing may be found.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "NavTwoRooms.h"
#include "platform/navigation/NavMesh.h"

namespace Engine::Testing {
namespace {

constexpr float Cell = 0.2f;  // two voxels: how far baked edges may lie from where they are drawn

class NavMeshQueryTest : public NavTwoRooms {
 public:
  void SetUp() override {
    NavTwoRooms::SetUp();
    Bake();
  }
};

// The z at which the path crosses the plane x = `x`, or NaN when it does not.
float CrossingAt(const NavMeshPath& path, float x) {
  // The first segment that meets the plane decides, so a path that crosses it more than once
  // reports its earliest crossing.
  const auto& c = path.Corners();
  for (size_t i = 1; i < c.size(); ++i) {
    const float a = c[i - 1].x, b = c[i].x;
    // The product is positive when both ends lie on the same side of the plane. An end exactly on
    // it gives 0 and counts as a crossing. Segments with equal x are skipped, since they run
    // parallel to the plane and would divide by zero below.
    if ((a - x) * (b - x) > 0.0f || a == b) continue;
    // Linear interpolation: from (5, z 2) to (9, z -2) with x = 7 the fraction is 2/4, so z = 2 -
    // 4 * 0.5 = 0.
    return c[i - 1].z + (c[i].z - c[i - 1].z) * (x - a) / (b - a);
  }
  // Paths with fewer than two corners end here as well, because the loop never runs.
  return NAN;
}

TEST_F(NavMeshQueryTest, a_path_between_the_rooms_runs_through_the_doorway) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {17.0f, 0.0f, 3.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  // Two corners would be a straight line at z = 3; reaching the doorway at z = 0 takes at least
  // one turn. It also guards front() and back() below against an empty path.
  ASSERT_GE(path.Corners().size(), 3u);
  EXPECT_NEAR(path.Corners().front().x, -3.0f, Cell);
  EXPECT_NEAR(path.Corners().back().x, 17.0f, Cell);
  // It enters and leaves through the doorway and keeps an agent radius off the corridor's sides.
  for (float x : {5.0f, 7.0f, 9.0f}) {
    const float z = CrossingAt(path, x);
    ASSERT_FALSE(std::isnan(z)) << "no crossing at x = " << x;
    // The bound is tightest in the middle of the corridor, 0.5 + 0.2 = 0.7 m off its axis; at the
    // two mouths the path may still be turning, so 1 m is allowed.
    EXPECT_LT(std::abs(z), x == 7.0f ? 0.5f + Cell : 1.0f) << "at x = " << x;
  }
  // Around the corners of the doorway: longer than the straight line, shorter than a detour.
  EXPECT_GT(path.Length(), 20.0f);
  // Turning near (5, 0.5) and (9, 0.5) gives about 8.4 + 4 + 8.4 = 20.8 m, against 20 m in a
  // straight line.
  EXPECT_LT(path.Length(), 21.5f);
}

TEST_F(NavMeshQueryTest, a_path_to_the_island_is_partial_and_ends_at_the_nearest_reachable_point) {
  NavMeshPath path;
  // Falling short of the target is not a failure of the query: it returns true and leaves the
  // shortfall to the status.
  ASSERT_TRUE(NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  const glm::vec3 end = path.Corners().back();
  EXPECT_NEAR(end.x, 0.0f, Cell);
  // The path ends on room A's edge, straight across the gap from the target at x = 0.
  EXPECT_NEAR(end.z, 4.5f, Cell);
}

struct OffMeshCase {
  const char* name;
  glm::vec3 source, target;
  friend void PrintTo(const OffMeshCase& c, std::ostream* out) { *out << c.name; }
};
class NavMeshQueryOffMeshTest : public NavMeshQueryTest, public testing::WithParamInterface<OffMeshCase> {};

TEST_P(NavMeshQueryOffMeshTest, a_path_with_an_end_away_from_the_mesh_is_invalid) {
  NavMeshPath path;
  // Starts from a complete status, so the invalid one checked below must have been written by the
  // failing query and cannot be a default left in place.
  path.Assign(nullptr, 0, NavMeshPathStatus::PathComplete);
  EXPECT_FALSE(NavMesh::CalculatePath(GetParam().source, GetParam().target, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.Corners().empty());
}
// `TargetFarAbove` has floor right beneath it, which shows that height counts when an end is
// matched to the mesh.
INSTANTIATE_TEST_SUITE_P(Ends, NavMeshQueryOffMeshTest,
                         testing::Values(OffMeshCase{"TargetInTheVoid", {0, 0, 0}, {0, 0, 40}},
                                         OffMeshCase{"SourceInTheVoid", {100, 0, 0}, {0, 0, 0}},
                                         OffMeshCase{"TargetFarAbove", {0, 0, 0}, {0, 30, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshQueryTest, an_area_left_out_of_the_mask_closes_the_doorway) {
  // The second bake gives the corridor's part of the mesh its new area.
  corridor->SetArea(4);
  Bake();
  NavMeshPath path;
  // A mask holds one bit per area, so clearing bit 4 shuts out the corridor and leaves both rooms
  // usable.
  const int withoutCorridor = NavMesh::AllAreas & ~(1 << 4);
  ASSERT_TRUE(NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {17.0f, 0.0f, 3.0f}, withoutCorridor, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {17.0f, 0.0f, 3.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({7.0f, 0.0f, 0.0f}, hit, 0.5f, NavMesh::AllAreas));
  // The hit reports the area as a mask bit and not as a number: area 4 gives 16.
  EXPECT_EQ(hit.mask, 1u << 4);
}

// `expected` is read only when `found` is true; the failing cases leave it empty.
struct SampleCase {
  const char* name;
  glm::vec3 point;
  float maxDistance;
  bool found;
  glm::vec3 expected;
  friend void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }
};
class NavMeshSampleTest : public NavMeshQueryTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(NavMeshSampleTest, samples_the_nearest_mesh_point_within_the_distance) {
  const SampleCase& c = GetParam();
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas), c.found);
  EXPECT_EQ(hit.hit, c.found);
  if (!c.found) return;
  EXPECT_NEAR(hit.position.x, c.expected.x, Cell);
  EXPECT_NEAR(hit.position.y, c.expected.y, Cell);
  EXPECT_NEAR(hit.position.z, c.expected.z, Cell);
  // The distance is three-dimensional: 0.5 for the point above the floor, and 7 - 4.5 = 2.5 for
  // the one in the gap, which is why a reach of 3 finds the mesh there and a reach of 1 does not.
  EXPECT_NEAR(hit.distance, glm::distance(c.point, c.expected), Cell);
  EXPECT_EQ(hit.mask, 1u << 0);
}
// The zero and negative reaches use a point on the floor itself, so it is the distance that rules
// them out and not the place.
INSTANTIATE_TEST_SUITE_P(
    Points, NavMeshSampleTest,
    testing::Values(SampleCase{"AboveTheFloor", {2, 0.5f, 2}, 1.0f, true, {2, 0, 2}},
                    SampleCase{"InTheGapWithinReach", {0, 0, 7}, 3.0f, true, {0, 0, 4.5f}},
                    SampleCase{"InTheGapOutOfReach", {0, 0, 7}, 1.0f, false, {}},
                    SampleCase{"ZeroDistance", {2, 0, 2}, 0.0f, false, {}},
                    SampleCase{"NegativeDistance", {2, 0, 2}, -1.0f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshQueryTest, a_ray_along_the_mesh_stops_at_the_wall) {
  NavMeshHit hit;
  // The wall's face is at x = -1.2; the mesh ends an agent radius before it.
  EXPECT_TRUE(NavMesh::Raycast({-3.0f, 0.0f, -2.0f}, {1.0f, 0.0f, -2.0f}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -1.7f, Cell);
  // Much tighter than the check on x: the ray runs along z = -2 and cannot drift, whereas the x of
  // the hit depends on where the voxels put the edge.
  EXPECT_NEAR(hit.position.z, -2.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 1.3f, Cell);
  // The normal points from the edge back towards the start of the ray.
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(NavMeshQueryTest, a_ray_over_open_floor_reaches_its_target) {
  NavMeshHit hit;
  // Raycast returns true when something blocks the way, so false is the good answer here. The hit
  // is filled in all the same, with the target as its position and the full 6 m as its distance.
  EXPECT_FALSE(NavMesh::Raycast({-3.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.x, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-2f);
}

TEST_F(NavMeshQueryTest, the_closest_edge_of_a_point_by_the_wall_is_the_wall) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::FindClosestEdge({-2.0f, 0.0f, -2.0f}, hit, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.x, -1.7f, Cell);
  // From x = -2 to the mesh edge at -1.7, not to the wall's face at -1.2.
  EXPECT_NEAR(hit.distance, 0.3f, Cell);
}

TEST_F(NavMeshQueryTest, area_costs_are_kept_with_one_below_one_raised_to_one) {
  EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(0), 1.0f);
  EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(2), 2.0f);
  NavMesh::SetAreaCost(5, 3.5f);
  EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(5), 3.5f);
  // The value is replaced by 1, not refused: the 3.5 set before it is gone.
  NavMesh::SetAreaCost(5, 0.25f);
  EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(5), 1.0f);
  EXPECT_TRUE(log.Contains("cost 0.25 of area 5 is below 1"));
  NavMesh::SetAreaCost(40, 2.0f);
  EXPECT_TRUE(log.Contains("40 is not an area number"));
  EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
  // An unknown name gives -1, which must not be used as a shift when building a mask.
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

// Without a bake, or without a navigation system at all, every query answers "not found".
class NavMeshWithoutMeshTest : public SceneTest {};

// The 10 m reach rules out distance as the reason for finding nothing, and the hit must still be
// unset after three queries have been handed it.
void ExpectNothingFound() {
  NavMeshPath path;
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {1, 0, 1}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::FindClosestEdge({0, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshWithoutMeshTest, queries_find_nothing_before_a_bake) {
  // The system exists here but has no mesh, a different case from the next test, where there is no
  // system to ask.
  NavigationSystem nav(runtime);
  ExpectNothingFound();
}

TEST_F(NavMeshWithoutMeshTest, queries_find_nothing_without_a_navigation_system) { ExpectNothingFound(); }

TEST_F(NavMeshWithoutMeshTest, a_scene_without_walkable_geometry_bakes_nothing_and_says_so) {
  NavigationSystem nav(runtime);
  auto& surface = Create("Navigation").AddComponent<NavMeshSurface>();
  EXPECT_FALSE(surface.BuildNavMesh());
  EXPECT_FALSE(nav.HasNavMesh());
  EXPECT_TRUE(log.Contains("Navigation: no walkable geometry to bake"));
  // A failed bake leaves the queries answering just as they did before it.
  ExpectNothingFound();
}

}  // namespace
}  // namespace Engine::Testing
