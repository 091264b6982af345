// What a bake takes from the scene: modifiers and their fields, slopes, mirrored objects, the
// surface's settings and collection, and what happens when its scene goes.
#include <gtest/gtest.h>

#include "NavTwoRooms.h"
#include "platform/navigation/NavMesh.h"

namespace Engine::Testing {
namespace {

class NavMeshBakeTest : public NavTwoRooms {
 public:
  // The search reaches just 0.3 m, so a point in the middle of a hole does not find the mesh
  // around it.
  static bool OnMesh(glm::vec3 point) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(point, hit, 0.3f, NavMesh::AllAreas);
  }
  // A flat 2 by 2 m sheet without thickness, laid at the given height. It carries no modifier; the
  // caller adds the one under test.
  GameObject& Plate(const std::string& name, glm::vec3 center) {
    GameObject& go = Create(name);
    go.transform().SetPosition(center);
    go.AddComponent<MeshFilter>().mesh = Mesh::Plane({2.0f, 2.0f});
    return go;
  }
};

TEST_F(NavMeshBakeTest, a_not_walkable_plate_on_the_floor_takes_that_floor_out) {
  Plate("Rug", {2.0f, 0.0f, -2.0f}).AddComponent<NavMeshModifier>().SetNotWalkable(true);
  Bake();
  // The plate's edge is 1 m from this point, well beyond the 0.3 m search. The second point shows
  // that the rest of the floor stays.
  EXPECT_FALSE(OnMesh({2.0f, 0.0f, -2.0f}));
  EXPECT_TRUE(OnMesh({2.0f, 0.0f, 2.0f}));
}

TEST_F(NavMeshBakeTest, a_plate_of_a_higher_area_wins_over_the_floor_it_lies_on) {
  Plate("Mud", {2.0f, 0.0f, -2.0f}).AddComponent<NavMeshModifier>().SetArea(5);
  Bake();
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({2.0f, 0.0f, -2.0f}, hit, 0.3f, NavMesh::AllAreas));
  // The mask holds the area as a bit and not as an index: area 5 reads as 32.
  EXPECT_EQ(hit.mask, 1u << 5);
}

TEST_F(NavMeshBakeTest, ignore_from_build_leaves_the_geometry_out) {
  GameObject* island = nullptr;
  for (GameObject* root : scene.GetRootGameObjects())
    if (root->Name() == "Island") island = root;
  // The island comes from the base fixture and is looked up by name, so stop here if it is not
  // found rather than use a null pointer.
  ASSERT_NE(island, nullptr);
  island->GetComponent<NavMeshModifier>()->SetIgnoreFromBuild(true);
  Bake();
  EXPECT_FALSE(OnMesh({0.0f, 0.0f, 13.0f}));
  EXPECT_TRUE(OnMesh({0.0f, 0.0f, 0.0f}));
}

class NavMeshChildrenTest : public NavMeshBakeTest, public testing::WithParamInterface<bool> {};

// The slab has no modifier of its own, so it enters the bake through its parent's or not at all.
TEST_P(NavMeshChildrenTest, a_modifier_marks_its_children_only_when_it_applies_to_them) {
  GameObject& group = Create("Terrace");
  group.AddComponent<NavMeshModifier>().SetApplyToChildren(GetParam());
  GameObject& child = Create("Slab", &group.transform());
  child.transform().SetPosition({0.0f, 0.0f, 30.0f});
  child.AddComponent<MeshFilter>().mesh = Mesh::Box({4.0f, 0.2f, 4.0f});
  Bake();
  // The slab is 0.2 thick and centred at 0, which puts its top at 0.1.
  EXPECT_EQ(OnMesh({0.0f, 0.1f, 30.0f}), GetParam());
}
INSTANTIATE_TEST_SUITE_P(ApplyToChildren, NavMeshChildrenTest, testing::Bool());

struct SlopeCase {
  float degrees;
  bool walkable;
  friend void PrintTo(const SlopeCase& c, std::ostream* out) { *out << c.degrees << " degrees"; }
};
class NavMeshSlopeTest : public NavMeshBakeTest, public testing::WithParamInterface<SlopeCase> {};

// The cases bracket the limit: 40 degrees is walkable and 50 is not.
TEST_P(NavMeshSlopeTest, a_ramp_is_walkable_up_to_the_agent_max_slope) {
  NavMeshModifier& ramp = Box("Ramp", {4.0f, 0.2f, 2.0f}, {0.0f, 5.0f, -30.0f});
  ramp.transform().SetEulerAngles({0.0f, 0.0f, GetParam().degrees});
  Bake();
  // The centre of the top face is given in the ramp's own space, so the query point follows the
  // tilt.
  EXPECT_EQ(OnMesh(ramp.transform().TransformPoint({0.0f, 0.1f, 0.0f})), GetParam().walkable);
}
INSTANTIATE_TEST_SUITE_P(Degrees, NavMeshSlopeTest,
                         testing::Values(SlopeCase{0.0f, true}, SlopeCase{30.0f, true}, SlopeCase{40.0f, true},
                                         SlopeCase{50.0f, false}, SlopeCase{80.0f, false}));

TEST_F(NavMeshBakeTest, a_mirrored_floor_still_faces_up) {
  NavMeshModifier& floor = Box("Mirrored", {4.0f, 0.2f, 4.0f}, {0.0f, -0.1f, 30.0f});
  // A negative scale on one axis reverses the winding of the triangles. Unless the bake allows for
  // that, the top would count as facing down and give no walkable floor.
  floor.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  Bake();
  EXPECT_TRUE(OnMesh({0.0f, 0.0f, 30.0f}));
}

TEST_F(NavMeshBakeTest, a_surface_collecting_its_children_bakes_only_them) {
  NavMeshSurface& own = Create("Annex").AddComponent<NavMeshSurface>();
  own.SetBuildSettings(Settings());
  own.SetCollect(CollectObjects::Children);
  GameObject& slab = Create("AnnexFloor", &own.transform());
  slab.transform().SetPosition({0.0f, -0.1f, 30.0f});
  slab.AddComponent<MeshFilter>().mesh = Mesh::Box({4.0f, 0.2f, 4.0f});
  slab.AddComponent<NavMeshModifier>();
  ASSERT_TRUE(own.BuildNavMesh());
  EXPECT_TRUE(OnMesh({0.0f, 0.0f, 30.0f}));
  // The rooms are in the same scene but are not children of this surface, and its mesh is now the
  // current one.
  EXPECT_FALSE(OnMesh({0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(nav.Surface(), &own);
}

TEST_F(NavMeshBakeTest, unusable_settings_are_reported_and_the_defaults_used) {
  NavMeshBuildSettings s = Settings();
  s.cellSize = -1.0f;
  s.agentMaxSlope = 120.0f;
  s.tileSize = 1000;
  surface->SetBuildSettings(s);
  // Messages begin with the object's name, so it is set to a known one.
  surface->gameObject().SetName("Surface");
  Bake();
  EXPECT_TRUE(log.Contains("Surface: 'cellSize' must be a positive number; using 0.16666667"));
  EXPECT_TRUE(log.Contains("Surface: 'agentMaxSlope' must lie in [0, 90); using 45"));
  EXPECT_TRUE(log.Contains("Surface: 'tileSize' must lie in [8,"));
  // Each bad value is replaced by itself and the bake still goes ahead.
  EXPECT_TRUE(OnMesh({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavMeshBakeTest, the_mesh_goes_with_the_scene_of_its_surface) {
  Bake();
  ASSERT_TRUE(nav.HasNavMesh());
  runtime.UnloadSceneAsync("Test");
  // The unload takes effect in a step. Afterwards a query finds nothing, even with no mesh to
  // search.
  Step();
  EXPECT_FALSE(nav.HasNavMesh());
  EXPECT_FALSE(OnMesh({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavMeshBakeTest, removing_the_surface_data_drops_the_mesh_and_agents_wait) {
  Bake();
  NavMeshAgent& agent = Agent({-3.0f, 0.0f, 3.0f});
  ASSERT_TRUE(agent.IsOnNavMesh());
  surface->RemoveData();
  EXPECT_FALSE(nav.HasNavMesh());
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Stepping while there is no mesh checks that a waiting agent does not disturb the simulation.
  // The next bake takes it back at once, with no step needed.
  Step(5);
  Bake();
  EXPECT_TRUE(agent.IsOnNavMesh());
}

}  // namespace
}  // namespace Engine::Testing
