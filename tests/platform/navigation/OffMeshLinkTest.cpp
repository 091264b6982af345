/*
 * Covers links that join parts of the mesh an agent cannot walk between, or that offer a shortcut.
 * Links are created before or after the bake, then switched, re-costed or disabled, and the next
 * path query must show the change without another bake or a step. Whether a path took a link is
 * read from its corners, since the link's ends appear among them. The agent tests follow a
 * crossing from arrival at the link to its completion, by the caller or by the agent itself.
 */
#include <gtest/gtest.h>

#include "NavTwoRooms.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/OffMeshLink.h"

namespace Engine::Testing {
namespace {

class OffMeshLinkTest : public NavTwoRooms {
 public:
  OffMeshLink& Link(const std::string& name, glm::vec3 from, glm::vec3 to, int area) {
    GameObject& go = Create(name);
    GameObject& a = Create(name + "Start", &go.transform());
    GameObject& b = Create(name + "End", &go.transform());
    a.transform().SetPosition(from);
    b.transform().SetPosition(to);
    auto& link = go.AddComponent<OffMeshLink>();
    // The component exists for a moment without its ends. That is harmless because a missing end
    // is reported during an update, and no frame passes in here.
    link.SetStartTransform(&a.transform());
    link.SetEndTransform(&b.transform());
    link.SetArea(area);
    return link;
  }

  // A ladder from room A over the gap to the island; area 3 costs 2 a metre.
  OffMeshLink& Ladder() { return Link("Ladder", {0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 12.0f}, 3); }

  // True when some corner lies within 0.2 m of the given point. A query that fails leaves no
  // corners and so gives false; a partial path can still match, so tests that care also check the
  // status.
  bool PathUses(glm::vec3 from, glm::vec3 to, glm::vec3 corner, int mask = NavMesh::AllAreas) {
    NavMeshPath path;
    NavMesh::CalculatePath(from, to, mask, path);
    for (const glm::vec3& c : path.Corners())
      if (glm::distance(c, corner) < 0.2f) return true;
    return false;
  }
};

TEST_F(OffMeshLinkTest, a_path_to_the_island_crosses_the_link) {
  Ladder();
  Bake();
  // Set after the bake, so the cost takes part in the search and is not fixed in the mesh. The 8 m
  // link now weighs as much as 16 m of walking, but it is the only way across and is still taken.
  NavMesh::SetAreaCost(3, 2.0f);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  // Both ends are checked, which shows the path going over the link and not merely passing by its
  // start.
  EXPECT_TRUE(PathUses({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, {0.0f, 0.0f, 4.0f}));
  EXPECT_TRUE(PathUses({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, {0.0f, 0.0f, 12.0f}));
  // Without its area the island is out of reach again.
  ASSERT_TRUE(NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, ~(1 << 3), path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
}

TEST_F(OffMeshLinkTest, a_link_added_after_the_bake_is_stamped_into_the_mesh) {
  Bake();
  // No Bake or Step lies between creating the ladder and the query, so the link has to be in the
  // mesh by the time the path is searched.
  OffMeshLink& ladder = Ladder();
  NavMeshPath path;
  NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  // Disabling it takes effect just as directly, with no frame in between.
  ladder.SetEnabled(false);
  NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
}

TEST_F(OffMeshLinkTest, a_one_way_link_is_not_taken_backwards) {
  OffMeshLink& ladder = Ladder();
  // The start is in room A and the end on the island, so only the way out to the island stays
  // open.
  ladder.SetBiDirectional(false);
  Bake();
  NavMeshPath path;
  NavMesh::CalculatePath({0.0f, 0.0f, 13.0f}, {-3.0f, 0.0f, 3.0f}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
  NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
}

TEST_F(OffMeshLinkTest, an_agent_stops_on_the_link_until_it_is_completed) {
  OffMeshLink& ladder = Ladder();
  Bake();
  NavMeshAgent& agent = Agent({-3.0f, 0.0f, 3.0f});
  agent.SetDestination({0.0f, 0.0f, 13.0f});
  EXPECT_FALSE(ladder.Occupied());
  ASSERT_TRUE(StepUntil([&] { return agent.IsOnOffMeshLink(); }));
  const OffMeshLinkData& data = agent.CurrentOffMeshLinkData();
  EXPECT_TRUE(data.valid);
  EXPECT_EQ(data.area, 3);
  EXPECT_EQ(data.offMeshLink.Get(), &ladder);
  EXPECT_NEAR(data.startPos.z, 4.0f, 0.2f);
  EXPECT_NEAR(data.endPos.z, 12.0f, 0.2f);
  EXPECT_TRUE(ladder.Occupied());
  // While on the link the agent steers for its far end, not for the next corner on the mesh.
  EXPECT_EQ(agent.SteeringTarget(), data.endPos);
  // What remains is the rest of the link plus the 1 m walk from its end at z = 12 to the
  // destination at z = 13.
  EXPECT_NEAR(agent.RemainingDistance(), glm::distance(agent.NextPosition(), data.endPos) + 1.0f, 0.3f);

  // It waits there for whoever crosses it (a climb animation, say).
  const glm::vec3 waiting = agent.transform().Position();
  Step(60);
  EXPECT_TRUE(agent.IsOnOffMeshLink());
  EXPECT_LT(glm::distance(agent.transform().Position(), waiting), 1e-4f);

  // The agent is put at the far end within this call; the position is checked below without a
  // Step. The rest of the path is kept, so it then walks on by itself.
  agent.CompleteOffMeshLink();
  EXPECT_FALSE(agent.IsOnOffMeshLink());
  EXPECT_FALSE(agent.CurrentOffMeshLinkData().valid);
  EXPECT_NEAR(agent.transform().Position().z, 12.0f, 0.2f);
  ASSERT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(agent.transform().Position().z, 13.0f, 0.2f);
}

TEST_F(OffMeshLinkTest, an_agent_that_traverses_links_itself_crosses_at_its_speed) {
  Ladder();
  Bake();
  NavMeshAgent& agent = Agent({0.0f, 0.0f, 3.0f});
  agent.SetAutoTraverseOffMeshLink(true);
  agent.SetDestination({0.0f, 0.0f, 13.0f});
  ASSERT_TRUE(StepUntil([&] { return agent.IsOnOffMeshLink(); }));
  // 8 m of link at 3.5 m/s: under three seconds, more than two.
  Step(2 * 60);
  EXPECT_TRUE(agent.IsOnOffMeshLink());
  // After two seconds it should be about 7 m along, near z = 11. The loose bound only tells it
  // apart from an agent still waiting at z = 4.
  EXPECT_GT(agent.transform().Position().z, 5.0f);
  // Crossing takes 8 / 3.5 = 2.29 s, so the third second carries it over the end.
  Step(60);
  EXPECT_FALSE(agent.IsOnOffMeshLink());
  EXPECT_TRUE(WalkUntilArrived(agent));
  EXPECT_NEAR(agent.transform().Position().z, 13.0f, 0.2f);
}

// `area` is given to the link after the bake and `mask` goes to the query; `usesLink` says whether
// the path still takes the shortcut.
struct SwitchCase {
  const char* name;
  int area;
  int mask;
  bool usesLink;
  friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};
class OffMeshLinkSwitchTest : public OffMeshLinkTest, public testing::WithParamInterface<SwitchCase> {};

// A shortcut from room A straight across to room B: 6 m of link against about 11 m of walking
// through the doorway.
TEST_P(OffMeshLinkSwitchTest, switching_the_link_area_changes_later_paths) {
  // It starts in area 0, so the first check proves the link is in use before the case changes it.
  OffMeshLink& shortcut = Link("Shortcut", {4.0f, 0.0f, 3.0f}, {10.0f, 0.0f, 3.0f}, 0);
  Bake();
  const glm::vec3 from{3.0f, 0.0f, 3.0f}, to{11.0f, 0.0f, 3.0f};
  ASSERT_TRUE(PathUses(from, to, {4.0f, 0.0f, 3.0f}));
  const SwitchCase& c = GetParam();
  // There is no new bake after this: a link's area can change in the finished mesh.
  shortcut.SetArea(c.area);
  EXPECT_EQ(PathUses(from, to, {4.0f, 0.0f, 3.0f}, c.mask), c.usesLink);
  NavMeshPath path;
  NavMesh::CalculatePath(from, to, c.mask, path);
  // The path is complete in each case, because losing the shortcut only sends it round through the
  // doorway.
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
}
// Over the link the way costs 2 m of walking plus 6 m, 8 in all, against about 11. At Jump's cost
// of 2 it becomes 2 + 12 = 14 and the doorway wins. Area 1 is refused even with all areas in the
// mask.
INSTANTIATE_TEST_SUITE_P(Areas, OffMeshLinkSwitchTest,
                         testing::Values(SwitchCase{"Walkable", 0, NavMesh::AllAreas, true},
                                         SwitchCase{"JumpCostsTwiceTheWalk", 2, NavMesh::AllAreas, false},
                                         SwitchCase{"NotWalkable", 1, NavMesh::AllAreas, false},
                                         SwitchCase{"MaskedOut", 6, ~(1 << 6), false},
                                         SwitchCase{"MaskedIn", 6, 1 << 0 | 1 << 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffMeshLinkTest, deactivating_or_overriding_the_cost_of_a_link_changes_later_paths) {
  OffMeshLink& shortcut = Link("Shortcut", {4.0f, 0.0f, 3.0f}, {10.0f, 0.0f, 3.0f}, 0);
  Bake();
  const glm::vec3 from{3.0f, 0.0f, 3.0f}, to{11.0f, 0.0f, 3.0f}, corner{4.0f, 0.0f, 3.0f};
  shortcut.SetActivated(false);
  EXPECT_FALSE(PathUses(from, to, corner));
  shortcut.SetActivated(true);
  EXPECT_TRUE(PathUses(from, to, corner));
  // With the override the link costs 6 * 3 = 18, more than the whole walk round.
  shortcut.SetCostOverride(3.0f);
  EXPECT_FALSE(PathUses(from, to, corner));
  // A negative override removes it, and the cost of the link's area applies again.
  shortcut.SetCostOverride(-1.0f);
  EXPECT_TRUE(PathUses(from, to, corner));
}

TEST_F(OffMeshLinkTest, an_agent_bound_for_a_switched_off_link_takes_the_doorway) {
  OffMeshLink& shortcut = Link("Shortcut", {4.0f, 0.0f, 3.0f}, {10.0f, 0.0f, 3.0f}, 0);
  Bake();
  NavMeshAgent& agent = Agent({0.0f, 0.0f, 3.0f});
  agent.SetDestination({11.0f, 0.0f, 3.0f});
  // Ten frames give the agent time to plan its way but move it less than 0.6 m, so it is still far
  // from the link's start at x = 4 when the link goes off.
  Step(10);
  shortcut.SetActivated(false);
  bool tookLink = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Gathered over the whole walk, because the flag holds only during a crossing and would be
        // false again on arrival.
        tookLink |= agent.IsOnOffMeshLink();
        return WalkUntilArrived(agent, 0);
      },
      1200));
  EXPECT_FALSE(tookLink);
  EXPECT_NEAR(agent.transform().Position().x, 11.0f, 0.1f);
}

TEST_F(OffMeshLinkTest, a_link_without_its_ends_is_reported_and_left_out) {
  Bake();
  GameObject& go = Create("Rope");
  OffMeshLink& rope = go.AddComponent<OffMeshLink>();
  // The missing end is reported by this update, not by AddComponent.
  Step();
  EXPECT_TRUE(log.Contains("Rope: 'startTransform' is not set"));
  // Given its ends later it joins at once.
  GameObject& a = Create("RopeStart");
  GameObject& b = Create("RopeEnd");
  a.transform().SetPosition({0.0f, 0.0f, 4.0f});
  b.transform().SetPosition({0.0f, 0.0f, 12.0f});
  rope.SetStartTransform(&a.transform());
  rope.SetEndTransform(&b.transform());
  NavMeshPath path;
  NavMesh::CalculatePath({-3.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 13.0f}, NavMesh::AllAreas, path);
  EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
  Step();
  // Still the one report from the first Step: the later frame, with both ends set, adds none.
  EXPECT_EQ(log.Count("is not set"), 1u);
}

TEST_F(OffMeshLinkTest, a_link_given_its_ends_in_code_says_nothing) {
  Bake();
  // `Link` adds the component first and sets its ends afterwards, so this would fail if the check
  // ran as soon as the component was added.
  Ladder();
  Step();
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
