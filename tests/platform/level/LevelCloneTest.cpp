// Copies of templates and of live objects: Instantiate, references inside and outside the copy,
// waking after construction.
#include <gtest/gtest.h>

#include "LevelTestTypes.h"
#include "support/SceneTest.h"
#include "platform/core/Transform.h"
#include "platform/level/templates/GameObjectTemplate.h"
#include "platform/level/templates/Instantiate.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/templates/Prefab.h"
#include "platform/render/mesh/SpriteRenderer.h"

namespace Engine::Testing {
namespace {

// The folder is declared before the loader because members are built in that order and the
// loader's constructor takes the folder's path.
struct LevelClone : SceneTest {
  TempLevel files;
  LevelLoader level{files.Folder()};
};

// Guard refers both to objects in its own tree (itself, Eyes) and to Beacon, a separate root.
// Copying Guard must redirect the first kind to the copy and leave the second kind alone.
TEST_F(LevelClone, a_live_copy_points_inside_itself_and_keeps_references_outside) {
  files.Write("assets/Guard.json", R"({"type": "ProbeAsset", "hitPoints": 4})");
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "Beacon", "id": "beacon", "components": [{"type": "ProbeTarget", "value": 1}]},
    {"name": "Guard", "id": "guard", "position": [1, 0, 0], "tag": "Enemy", "layer": 3, "isStatic": true,
     "components": [{"type": "KitchenSink", "count": 12, "label": "copied", "asset": "assets/Guard.json",
                     "mesh": {"box": [1, 1, 1]}, "mode": "Hard",
                     "objectRef": {"ref": "eyes"}, "transformRef": {"ref": "guard"},
                     "targetRef": {"ref": "eyes", "component": "ProbeTarget", "index": 1},
                     "answerRef": {"ref": "beacon"},
                     "route": [{"marker": {"ref": "eyes"}}, {"marker": {"ref": "beacon"}}]}],
     "children": [{"name": "Eyes", "id": "eyes", "active": false,
                   "components": [{"type": "ProbeTarget", "value": 2}, {"type": "ProbeTarget", "value": 3, "enabled": false},
                                  {"type": "AwakeProbe"}]}]}
  ]})", "scene.json");
  // The loader logs bad items and carries on, so a slip in the JSON above would otherwise show up
  // later as a wrong copy.
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  GameObject& beacon = *scene.GetRootGameObjects()[0];
  GameObject& guard = *scene.GetRootGameObjects()[1];
  const KitchenSink& original = *guard.GetComponent<KitchenSink>();

  GameObject& copy = Instantiate(guard);
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  ASSERT_NE(&copy, &guard);
  EXPECT_EQ(copy.Name(), "Guard(Clone)");
  EXPECT_EQ(copy.Tag(), "Enemy");
  EXPECT_EQ(copy.Layer(), 3);
  EXPECT_TRUE(copy.IsStatic());
  EXPECT_EQ(copy.transform().Position(), glm::vec3(1, 0, 0));
  // Beacon, Guard and the copy: a copy made without a parent becomes a root of the scene.
  EXPECT_EQ(scene.RootCount(), 3u);

  GameObject& eyes = copy.transform().GetChild(0)->gameObject();
  EXPECT_NE(&eyes, &guard.transform().GetChild(0)->gameObject());
  EXPECT_FALSE(eyes.ActiveSelf());
  const KitchenSink& sink = *copy.GetComponent<KitchenSink>();
  EXPECT_EQ(sink.count, 12);
  EXPECT_EQ(sink.label, "copied");
  EXPECT_EQ(sink.mode, ProbeMode::Hard);
  // Inside the tree: the copy's own objects and components, the same index among equals.
  EXPECT_EQ(sink.objectRef.Get(), &eyes);
  EXPECT_EQ(sink.transformRef.Get(), &copy.transform());
  // Eyes has two ProbeTargets, with values 2 and 3, and the reference names index 1. Looking up by
  // type alone would find the first one, so the copy has to keep the position among components of
  // the same type. The second is also the disabled one, which the next line uses to confirm the
  // match.
  EXPECT_EQ(sink.targetRef.Get(), eyes.GetComponents<ProbeTarget>()[1]);
  EXPECT_FALSE(sink.targetRef->Enabled());
  EXPECT_EQ(sink.route[0].marker.Get(), &eyes.transform());
  // Outside it: the very same objects; shared values are shared.
  EXPECT_EQ(dynamic_cast<ProbeTarget*>(sink.answerRef.Get()), beacon.GetComponent<ProbeTarget>());
  EXPECT_EQ(sink.route[1].marker.Get(), &beacon.transform());
  EXPECT_EQ(sink.asset, original.asset);
  EXPECT_EQ(sink.mesh, original.mesh);
  // The original is untouched.
  EXPECT_EQ(original.objectRef.Get(), &guard.transform().GetChild(0)->gameObject());
}

// Sign is checked on its copy, which covers reading and copying at once. Blank is checked as
// loaded, because it is there for the defaults: an empty sprite and opaque white.
TEST_F(LevelClone, a_sprite_renderer_reads_and_copies_its_sprite_and_colour_and_defaults_to_none_in_white) {
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "Arrow", "color": [1, 0, 0, 0.5]}]},
    {"name": "Blank", "components": [{"type": "SpriteRenderer"}]}]})", "scene.json");
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  GameObject& copy = Instantiate(*scene.GetRootGameObjects()[0]);
  const auto& sign = *copy.GetComponent<SpriteRenderer>();
  EXPECT_EQ(sign.Sprite(), Sprite("Arrow"));
  EXPECT_EQ(sign.Color(), Color(1.0f, 0.0f, 0.0f, 0.5f));
  const auto& blank = *scene.GetRootGameObjects()[1]->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(blank.Sprite().IsEmpty());
  EXPECT_EQ(blank.Color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(LevelClone, a_copy_wakes_once_its_construction_scope_ends) {
  GameObject& source = Create("Source");
  // The source refers to itself, so a correct copy must refer to itself as well and not back to
  // the source.
  source.AddComponent<AwakeProbe>().other = &source;
  {
    // While this scope is open, Awake is held back for objects made inside it. References are
    // already redirected by then, so code in the scope can finish setting up the copy before it
    // wakes.
    Runtime::ConstructionScope outer(runtime);
    GameObject& copy = Instantiate(source);
    EXPECT_EQ(copy.GetComponent<AwakeProbe>()->awakeCalls, 0);
    EXPECT_EQ(copy.GetComponent<AwakeProbe>()->other.Get(), &copy);
  }
  // The newest root comes last, which finds the copy again after the inner reference has gone out
  // of scope.
  GameObject& copy = *scene.GetRootGameObjects().back();
  EXPECT_EQ(copy.GetComponent<AwakeProbe>()->awakeCalls, 1);
  EXPECT_TRUE(copy.GetComponent<AwakeProbe>()->sawOther);
  // Copying neither wakes the source a second time nor carries its count of one over into the
  // copy, which would then read two.
  EXPECT_EQ(source.GetComponent<AwakeProbe>()->awakeCalls, 1);
}

TEST_F(LevelClone, a_prefab_instantiates_at_a_pose_under_a_parent_and_awake) {
  files.Write("prefabs/Crate.json", R"({"name": "Crate", "position": [0, 1, 0], "id": "self",
    "components": [{"type": "AwakeProbe", "other": {"ref": "self"}}], "children": [{"name": "Lid"}]})");
  auto crate = level.Templates().Load("prefabs/Crate.json");
  ASSERT_TRUE(crate);
  GameObject& holder = Create("Holder");
  holder.transform().SetPosition(glm::vec3(10, 0, 0));

  // Without a pose the prefab keeps its own position, (0, 1, 0).
  GameObject& first = Instantiate(*crate);
  // The pose is in world space and replaces the prefab's own. Under a parent at x = 10, world x =
  // 0 becomes local x = 0 - 10 = -10. Turning 90 degrees about y swings forward from +z to +x.
  GameObject& second = Instantiate(*crate, glm::vec3(0, 0, 5), Transform::EulerToQuat(glm::vec3(0, 90, 0)), &holder.transform());
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
  EXPECT_EQ(first.Name(), "Crate(Clone)");
  EXPECT_EQ(first.transform().Position(), glm::vec3(0, 1, 0));
  EXPECT_EQ(second.transform().Parent(), &holder.transform());
  EXPECT_EQ(second.transform().Position(), glm::vec3(0, 0, 5));
  EXPECT_NEAR(second.transform().LocalPosition().x, -10.0f, 1e-5f);
  EXPECT_NEAR(second.transform().Forward().x, 1.0f, 1e-5f);
  // The id "self" is resolved anew for each instance, so two copies of one prefab never refer to
  // each other.
  for (GameObject* made : {&first, &second}) {
    EXPECT_EQ(made->GetComponent<AwakeProbe>()->other.Get(), made);
    EXPECT_TRUE(made->GetComponent<AwakeProbe>()->sawOther);
    EXPECT_NE(made->transform().Find("Lid"), nullptr);
  }
}

TEST_F(LevelClone, a_destroyed_source_yields_an_empty_object_and_one_error) {
  GameObject& source = Create("Gone");
  // The template refers to the live object and takes no snapshot of its contents, so destroying
  // the source leaves nothing to copy. The name survives and serves both the new object and the
  // error.
  const GameObjectTemplate copyOfGone(source);
  DestroyImmediate(source);
  // Instantiate returns a reference, so even a failed copy has to yield some object for the
  // caller.
  GameObject& made = Instantiate(copyOfGone);
  EXPECT_EQ(made.Name(), "Gone(Clone)");
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("'Gone'"));
}

}  // namespace
}  // namespace Engine::Testing
