// Which pairs may touch: the layer collision matrix, ignored collider pairs, and the level
// manifest's physics section that sets them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PhysicsScene.h"
#include "platform/core/LayerMask.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

// Drops a crate towards a floor on another layer and reads from its resting height and its
// recorded events whether the two were allowed to touch. FilterScene puts both on named layers
// before the first step; the tests then ignore the layer pair or the collider pair and step on.
// Some calls go through the scene's physics object and some through the static Physics functions,
// and both act on the same world. The last tests feed the same settings in as level JSON, once
// valid and once with unusable values.
constexpr int kPlayer = 8;
constexpr int kItems = 9;

using Events = std::vector<std::string>;

// A crate on layer Items above a floor on layer Player.
class FilterScene : public PhysicsScene {
 public:
  // These members initialise in the order they are declared: crate has to exist before crateLog
  // can attach a recorder to its object.
  BoxCollider& floor = Floor();
  Rigidbody& crate = DynamicBox("Crate", {0, 1, 0});
  PhysicsRecorder& crateLog = crate.gameObject().AddComponent<PhysicsRecorder>();

  FilterScene() {
    floor.gameObject().SetLayer(kPlayer);
    crate.gameObject().SetLayer(kItems);
    LayerMask::SetLayerName(kPlayer, "Player");
    LayerMask::SetLayerName(kItems, "Items");
  }
  // Layer names are set through static functions and would outlive the scene, so they are reset
  // here for the tests that follow.
  ~FilterScene() override { LayerMask::ResetNames(); }

  // Steps on from the current state, so a second call continues the first. The result is the
  // centre of a 1 m box: 0.5 means it rests on the floor.
  float CrateHeightAfter(int steps) {
    Tick(steps);
    return crate.transform().Position().y;
  }
};

using PhysicsFilterTest = FilterScene;

TEST_F(PhysicsFilterTest, ignored_layers_pass_through_each_other_and_others_still_collide) {
  physics.IgnoreLayerCollision(kItems, kPlayer);
  // Set as (Items, Player) and read as (Player, Items): the order of the two layers makes no
  // difference.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPlayer, kItems));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(kItems, kItems));
  // This box keeps the layer it was created with, so it must still land while the crate falls
  // through.
  Rigidbody& other = DynamicBox("Other", {3, 1, 0});
  EXPECT_LT(CrateHeightAfter(50), -1.0f);
  EXPECT_NEAR(other.transform().Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(crateLog.Take().empty());
}

TEST_F(PhysicsFilterTest, ignoring_a_pair_while_it_touches_ends_the_contact) {
  EXPECT_NEAR(CrateHeightAfter(50), 0.5f, 0.02f);
  // Clears the events of landing and resting, so that the next Take shows only what the ignored
  // pair causes.
  crateLog.Take();
  Physics::IgnoreLayerCollision(kItems, kPlayer, true);
  Tick();
  EXPECT_EQ(crateLog.Take(), Events{"CollisionExit:Floor"});
  EXPECT_LT(CrateHeightAfter(30), 0.0f);
}

TEST_F(PhysicsFilterTest, ignoring_two_colliders_leaves_every_other_pair_alone) {
  BoxCollider& crateBox = *crate.GetComponent<BoxCollider>();
  Physics::IgnoreCollision(crateBox, floor);
  EXPECT_TRUE(Physics::GetIgnoreCollision(floor, crateBox));
  BoxCollider& ledge = Box("Ledge", {0, -3, 0}, {4, 1, 4});
  // The ledge's top is at -3 + 0.5 = -2.5, so the crate's centre comes to rest at -2.
  EXPECT_NEAR(CrateHeightAfter(150), -2.0f, 0.02f);  // through the floor, onto the ledge
  EXPECT_FALSE(Physics::GetIgnoreCollision(ledge, crateBox));

  Physics::IgnoreCollision(crateBox, floor, false);
  EXPECT_FALSE(Physics::GetIgnoreCollision(crateBox, floor));
}

TEST_F(PhysicsFilterTest, the_layer_matrix_also_keeps_triggers_quiet) {
  SphereCollider& sensor = Object("Sensor", {0, 1, 0}).AddComponent<SphereCollider>();
  sensor.SetIsTrigger(true);
  sensor.gameObject().SetLayer(kPlayer);
  physics.IgnoreLayerCollision(kPlayer, kItems);
  // Without gravity the crate stays at the sensor's centre and clear of the floor, so the event
  // expected below can only come from the trigger.
  crate.SetUseGravity(false);
  Tick(2);
  EXPECT_TRUE(crateLog.Take().empty());
  physics.IgnoreLayerCollision(kPlayer, kItems, false);
  Tick();
  EXPECT_EQ(crateLog.Take(), Events{"TriggerEnter:Sensor"});
}

TEST_F(PhysicsFilterTest, layers_out_of_range_are_reported) {
  physics.IgnoreLayerCollision(32, 0);
  physics.IgnoreLayerCollision(-1, 0);
  EXPECT_EQ(log.Count("IgnoreLayerCollision: layers"), 2u) << log.Text();
  // Asking about a layer out of range answers false, as for a pair that is not ignored.
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(32, 0));
}

TEST_F(PhysicsFilterTest, the_level_physics_section_sets_gravity_triggers_and_the_matrix) {
  // The ignored pairs may be given by layer name or by number; this section uses one pair of each
  // kind.
  LevelManifest manifest = LevelManifest::FromJson(nlohmann::json::parse(R"({
    "layers": {"8": "Player", "9": "Items"},
    "physics": {"gravity": [0, -3, 0], "queriesHitTriggers": false,
                "ignoreLayerCollisions": [["Player", "Items"], [10, 11]]}})"),
                                                   "test/level.json");
  manifest.ApplyLayers();
  auto level = LevelContext::Create("test", manifest);
  manifest.RunSectionReaders(*level);
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
  EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -3, 0));
  EXPECT_FALSE(Physics::QueriesHitTriggers());
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kItems, kPlayer));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
  // Only the listed pairs are ignored: 9 appears in one pair and 10 in the other, which does not
  // join the two.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kItems, 10));

  // A level without the section goes back to the defaults.
  LevelManifest plain = LevelManifest::FromJson(nlohmann::json::object(), "plain/level.json");
  // The gravity, trigger and matrix values of the first level are still in force here, so the
  // defaults checked next show that reading a level without the section resets them.
  plain.RunSectionReaders(*LevelContext::Create("plain", plain));
  EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -9.81f, 0));
  EXPECT_TRUE(Physics::QueriesHitTriggers());
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kItems, kPlayer));
}

TEST_F(PhysicsFilterTest, unusable_physics_settings_are_reported_and_skipped) {
  // Each setting is judged by itself. One bad component refuses the whole gravity vector, the
  // number 1 does not pass for true, and the two bad layer pairs do not stop the third from being
  // applied.
  physics.ApplyLevelSettings(nlohmann::json::parse(R"({
    "gravity": [0, "down", 0], "queriesHitTriggers": 1, "bounce": 2,
    "ignoreLayerCollisions": [["Player", "Nowhere"], ["Player"], ["Player", "Items"]]})"),
                             "bad/level.json");
  EXPECT_EQ(physics.Gravity(), glm::vec3(0, -9.81f, 0));
  EXPECT_TRUE(physics.QueriesHitTriggers());
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPlayer, kItems));
  // The index in a message is the pair's place in the list, counted from 0, and each problem is
  // logged exactly once.
  for (const char* expected : {"bad/level.json: 'physics.gravity' must be [x, y, z]",
                               "bad/level.json: 'physics.queriesHitTriggers' must be true or false",
                               "bad/level.json: 'physics.bounce' is not a physics setting",
                               "bad/level.json: 'physics.ignoreLayerCollisions[0]': \"Nowhere\" is not a layer",
                               "bad/level.json: 'physics.ignoreLayerCollisions[1]' must be a pair of layers"})
    EXPECT_EQ(log.Count(expected), 1u) << expected << "\n" << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
