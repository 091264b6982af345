// Every physics component declared in level data, its authored fields read, and unusable values
// reported with the default kept.
#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/level/LevelLoader.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// Builds scenes from level JSON and checks the physics components that come out of it. Each test
// hands the text to the level loader along with a file name for its messages, then looks at the
// captured log and fetches the objects by name through Root. One test reads back authored fields
// and lets the scene play, one goes past the bound on rigid bodies for a single load, and a
// parameterised one runs a table of bad values, each with the message it must log and a check of
// what the component holds afterwards.
class PhysicsLevelDataTest : public PhysicsScene {
 public:
  LevelLoader level;

  // Looks at the scene's root objects only, not at their children, and returns the first one with
  // the name. A missing object throws, which fails the test with the name in the message.
  GameObject& Root(std::string_view name) {
    for (GameObject* go : scene.GetRootGameObjects())
      if (go->Name() == name) return *go;
    throw std::runtime_error("no object " + std::string(name));
  }
};

TEST_F(PhysicsLevelDataTest, every_physics_component_is_declared_with_its_fields) {
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "center": [0, 0, 0], "size": [40, 1, 40]}]},
    {"name": "Crate", "position": [0, 3, 0], "components": [
      {"type": "BoxCollider", "size": [1, 2, 1]},
      {"type": "Rigidbody", "mass": 4, "drag": 0.5, "angularDrag": 0.2, "useGravity": true, "isKinematic": false,
       "collisionDetectionMode": "Continuous", "constraints": ["FreezeRotationX", "FreezeRotationZ"]}]},
    {"name": "Zone", "position": [5, 0, 0], "components": [
      {"type": "SphereCollider", "center": [0, 1, 0], "radius": 2, "isTrigger": true}]},
    {"name": "Pole", "position": [-5, 0, 0], "components": [
      {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.25, "height": 3, "direction": 2}]},
    {"name": "Ramp", "position": [0, 0, 8], "components": [{"type": "MeshCollider", "mesh": {"plane": [4, 4]}}]},
    {"name": "Player", "position": [0, 0, -5], "components": [
      {"type": "CharacterController", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8, "slopeLimit": 50,
       "stepOffset": 0.25, "skinWidth": 0.05, "minMoveDistance": 0.002}]}
  ]})", "scenes/physics.json");
  // Stops here if the loader reported anything, since the lines below dereference the components
  // without checking that they exist.
  ASSERT_TRUE(log.Lines().empty()) << log.Text();

  const auto& floor = *Root("Floor").GetComponent<BoxCollider>();
  EXPECT_EQ(floor.Size(), glm::vec3(40, 1, 40));
  const Rigidbody& crate = *Root("Crate").GetComponent<Rigidbody>();
  EXPECT_EQ(crate.Mass(), 4.0f);
  EXPECT_EQ(crate.Drag(), 0.5f);
  EXPECT_EQ(crate.AngularDrag(), 0.2f);
  EXPECT_TRUE(crate.UseGravity());
  EXPECT_FALSE(crate.IsKinematic());
  EXPECT_EQ(crate.CollisionDetectionMode(), CollisionDetectionMode::Continuous);
  // The list of names in the JSON becomes one value with a flag set for each name.
  EXPECT_EQ(crate.Constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  const auto& zone = *Root("Zone").GetComponent<SphereCollider>();
  EXPECT_TRUE(zone.IsTrigger());
  EXPECT_EQ(zone.Radius(), 2.0f);
  EXPECT_EQ(zone.Center(), glm::vec3(0, 1, 0));
  const auto& pole = *Root("Pole").GetComponent<CapsuleCollider>();
  EXPECT_EQ(pole.Direction(), 2);
  EXPECT_EQ(pole.Height(), 3.0f);
  EXPECT_EQ(pole.Radius(), 0.25f);
  // Being in the world shows that the plane described in the JSON gave the collider a mesh to work
  // with; the last row of the bad value table shows the opposite case.
  EXPECT_TRUE(Root("Ramp").GetComponent<MeshCollider>()->InWorld());
  const auto& player = *Root("Player").GetComponent<CharacterController>();
  EXPECT_EQ(player.Radius(), 0.4f);
  EXPECT_EQ(player.Height(), 1.8f);
  EXPECT_EQ(player.SlopeLimit(), 50.0f);
  EXPECT_EQ(player.StepOffset(), 0.25f);
  EXPECT_EQ(player.SkinWidth(), 0.05f);
  EXPECT_EQ(player.MinMoveDistance(), 0.002f);
  EXPECT_EQ(player.Center(), glm::vec3(0, 0.9f, 0));

  // The scene plays: the crate lands on the floor, 2 m tall.
  Tick(100);
  // The floor's top is at -0.5 + 0.5 = 0, so a box 2 m tall rests with its centre at 1.
  EXPECT_NEAR(crate.transform().Position().y, 1.0f, 0.02f);
  // Height 3 along Z reaches from z = -1.5 to 1.5, so the probe at z = 1.2 hits. Standing upright,
  // the pole would reach only 0.25 in z, and the probe, which starts at 1.1, would miss it.
  EXPECT_TRUE(Physics::CheckSphere({-5, 1, 1.2f}, 0.1f));  // the pole lies along Z
}

TEST_F(PhysicsLevelDataTest, one_load_builds_at_most_its_bound_of_rigid_bodies_and_names_the_file_once) {
  // Bodies heaped in one place would all touch; these stand apart, so the kept ones step cheaply.
  std::string objects;
  // Three more than the bound, so that the single message expected below has to stand for several
  // skipped bodies.
  const int asked = Rigidbody::MaxPerLoad + 3;
  for (int i = 0; i < asked; ++i) {
    // The comma goes in front of each entry but the first, because JSON allows none after the
    // last.
    if (i > 0) objects += ",";
    // Doubled braces come out of fmt as single ones. Bodies stand 2 m apart in rows of 40, body 41
    // at (2, 0, 2), which leaves 1.5 m between spheres of radius 0.25. Gravity is off because
    // there is no floor to hold them.
    objects += fmt::format(R"({{"name": "Body{}", "position": [{}, 0, {}], "components": [
        {{"type": "SphereCollider", "radius": 0.25}}, {{"type": "Rigidbody", "useGravity": false}}]}})",
                           i, (i % 40) * 2, (i / 40) * 2);
  }
  level.BuildSceneFromString(scene, R"({"objects": [)" + objects + "]}", "scenes/crowd.json");

  // The file name is counted over the whole log, so a second message about any of the skipped
  // bodies would fail this.
  EXPECT_EQ(log.Count("scenes/crowd.json"), 1u) << log.Text();
  EXPECT_TRUE(log.Contains(fmt::format("one load may build at most {} components of type 'Rigidbody'; this one and "
                                       "every later one are skipped",
                                       Rigidbody::MaxPerLoad)))
      << log.Text();
  EXPECT_EQ(runtime.FindObjectsOfType<Rigidbody>().size(), static_cast<size_t>(Rigidbody::MaxPerLoad));
  EXPECT_EQ(scene.RootCount(), static_cast<size_t>(asked));  // the objects stay, without a body
  // Nothing is checked after these steps; they run the world with the kept bodies and the objects
  // that were left without one.
  Tick(2);
}

// One row of the table: a component entry holding one unusable or missing value, and what must
// follow from loading it.
struct BadValue {
  // Also becomes the end of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* label;
  const char* component;  // one JSON component entry
  // A part of the message, which must be found exactly once in the log.
  const char* logged;
  // Runs on the loaded object after the log check. The component must have been built in spite of
  // the bad value, as the checks dereference it.
  std::function<void(GameObject&)> check;
};
// Lets GoogleTest show a failing parameter by its label; without it the raw bytes of the struct
// would be printed.
std::ostream& operator<<(std::ostream& out, const BadValue& b) { return out << b.label; }

class PhysicsLevelDataBadValueTest : public PhysicsLevelDataTest, public testing::WithParamInterface<BadValue> {};

TEST_P(PhysicsLevelDataBadValueTest, is_reported_naming_object_and_field_and_the_default_kept) {
  const BadValue& bad = GetParam();
  // Wraps the row's entry in a scene with the single object \"Thing\", the name that most of the
  // expected messages start with.
  level.BuildSceneFromString(scene, std::string(R"({"objects": [{"name": "Thing", "components": [)") +
                                        bad.component + "]}]}",
                             "scenes/bad.json");
  EXPECT_EQ(log.Count(bad.logged), 1u) << log.Text();
  bad.check(Root("Thing"));
  // A component left with its default must also get through a step of the world.
  Tick();
}

// Adding a row is enough to add a test, as the lambda at the end names it after its label. Most
// rows check that the default is kept, for instance a mass of 0 turning into 1. The mesh collider
// row has no default to fall back on: the component stays but does not enter the world.
INSTANTIATE_TEST_SUITE_P(
    PhysicsBadValues, PhysicsLevelDataBadValueTest,
    testing::Values(
        BadValue{"negative_box_size", R"({"type": "BoxCollider", "size": [-1, 1, 1]})",
                 "Thing: BoxCollider 'size' is negative or not finite; using (1, 1, 1)",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<BoxCollider>()->Size(), glm::vec3(1.0f)); }},
        BadValue{"negative_sphere_radius", R"({"type": "SphereCollider", "radius": -2})",
                 "Thing: SphereCollider 'radius' is negative or not finite; using 0.5",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<SphereCollider>()->Radius(), 0.5f); }},
        BadValue{"capsule_direction_out_of_range", R"({"type": "CapsuleCollider", "direction": 5})",
                 "Thing: CapsuleCollider 'direction' must be 0, 1 or 2 (X, Y, Z); using 1",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<CapsuleCollider>()->Direction(), 1); }},
        BadValue{"zero_mass", R"({"type": "Rigidbody", "mass": 0})", "Thing: Rigidbody 'mass' must be above zero; using 1",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<Rigidbody>()->Mass(), 1.0f); }},
        BadValue{"negative_drag", R"({"type": "Rigidbody", "drag": -3})",
                 "Thing: Rigidbody 'drag' is negative or not finite; using 0",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<Rigidbody>()->Drag(), 0.0f); }},
        BadValue{"unknown_constraint", R"({"type": "Rigidbody", "constraints": ["FreezeWobble"]})",
                 "'FreezeWobble' is not a value of RigidbodyConstraints",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::None); }},
        BadValue{"slope_limit_out_of_range", R"({"type": "CharacterController", "slopeLimit": 400})",
                 "Thing: CharacterController 'slopeLimit' must be between 0 and 180 degrees; using 45",
                 [](GameObject& go) { EXPECT_EQ(go.GetComponent<CharacterController>()->SlopeLimit(), 45.0f); }},
        BadValue{"mesh_collider_without_a_mesh", R"({"type": "MeshCollider"})",
                 "Thing: MeshCollider has no mesh (neither its own nor a MeshFilter's); it collides with nothing",
                 [](GameObject& go) { EXPECT_FALSE(go.GetComponent<MeshCollider>()->InWorld()); }}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace Engine::Testing
