// Scenes from level JSON: hierarchy, object properties, ids and paths, template instances.
#include <gtest/gtest.h>

#include "LevelTestTypes.h"
#include "support/SceneTest.h"
#include "platform/core/LayerMask.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Engine::Testing {
namespace {

// Scenes are built from strings straight into the fixture's scene. The loader is constructed
// directly on the folder, not through Open, so these tests need no level.json.
struct LevelScene : SceneTest {
  TempLevel files;
  // Members are initialized in order of declaration, so files must stay above this line: the
  // loader needs the folder to exist. On the way out the loader goes first and the folder after
  // it.
  LevelLoader level{files.Folder()};

  LevelScene() {
    // The component names "eyes" before the child with that id appears, and its path starts below
    // the template's own root: "Eyes/Spare", not "Enemy/Eyes/Spare".
    files.Write("prefabs/Enemy.json", R"({
      "name": "Enemy",
      "components": [{"type": "KitchenSink", "objectRef": {"ref": "eyes"}, "transformRef": {"path": "Eyes/Spare"},
                      "objectList": [{"ref": "eyes"}]}],
      "children": [{"name": "Eyes", "id": "eyes", "components": [{"type": "ProbeTarget", "value": 1}],
                    "children": [{"name": "Spare"}]}]
    })");
    // A template built on another one. It renames the root and changes the 1 in Eyes to 99,
    // leaving the rest of Enemy as it is.
    files.Write("prefabs/Elite.json", R"({
      "template": "prefabs/Enemy.json", "name": "Elite",
      "overrides": [{"path": "Eyes", "component": "ProbeTarget", "fields": {"value": 99}}]
    })");
  }

  // The first root with the name wins, so a test that looks roots up by name should give them
  // different ones. A missing root throws, which fails the test with the name in the message.
  GameObject& Root(std::string_view name) {
    for (GameObject* root : scene.GetRootGameObjects())
      if (root->Name() == name) return *root;
    throw std::runtime_error("no root named " + std::string(name));
  }
  // The first part of the path names a root and the rest is searched from its transform:
  // "World/Off/Below" becomes the root World and the search "Off/Below".
  GameObject& At(std::string_view path) {
    const size_t slash = path.find('/');
    GameObject& root = Root(path.substr(0, slash));
    // This return has to come before the search. Without a slash the position is npos, and npos +
    // 1 wraps to 0, so the root's own name would be looked for among its children.
    if (slash == std::string_view::npos) return root;
    Transform* found = root.transform().Find(path.substr(slash + 1));
    if (!found) throw std::runtime_error("no object at " + std::string(path));
    return found->gameObject();
  }
};

TEST_F(LevelScene, builds_the_hierarchy_with_its_properties_and_components_in_order) {
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "World", "children": [
      {"name": "Door", "tag": "Finish", "layer": "Water", "isStatic": true, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "ProbeTarget", "value": 5}, {"type": "ProbeTarget", "value": 6, "enabled": false}]},
      {"name": "Off", "active": false, "layer": 8, "children": [{"name": "Below"}]}
    ]},
    {"components": [{"type": "MeshFilter", "mesh": {"box": [1, 1, 1]}}]}
  ]})", "scene.json");
  // An empty log shows that each property was understood. It is asserted first so that a bad build
  // stops here with its messages instead of failing at some later lookup.
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  ASSERT_EQ(scene.RootCount(), 2u);

  GameObject& door = At("World/Door");
  EXPECT_EQ(door.Tag(), "Finish");
  // "Water" resolves to layer 4 although no manifest has named any layers. Off gives its layer as
  // a number instead, and both forms are accepted.
  EXPECT_EQ(door.Layer(), 4);
  EXPECT_TRUE(door.IsStatic());
  EXPECT_EQ(door.transform().Position(), glm::vec3(1, 2, 3));
  // Rotations are in degrees. A turn of 90 about y swings forward from +z to +x, with a small
  // tolerance for the trigonometry.
  EXPECT_NEAR(door.transform().Forward().x, 1.0f, 1e-6f);
  EXPECT_EQ(door.transform().LocalScale(), glm::vec3(2));
  auto targets = door.GetComponents<ProbeTarget>();
  // Two components of one type on an object are both kept, in the order of the file, so index 0
  // holds 5 and index 1 holds 6.
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0]->value, 5);
  EXPECT_EQ(targets[1]->value, 6);
  // Only the second entry writes "enabled", so the first shows the default.
  EXPECT_TRUE(targets[0]->IsActiveAndEnabled());
  EXPECT_FALSE(targets[1]->Enabled());

  EXPECT_FALSE(At("World/Off").ActiveSelf());
  EXPECT_EQ(At("World/Off").Layer(), 8);
  EXPECT_FALSE(At("World/Off").IsStatic());
  // Below does not set "active" itself. It is inactive only through its parent.
  EXPECT_FALSE(At("World/Off/Below").ActiveInHierarchy());
  // The second root gives no name and gets this default.
  EXPECT_EQ(scene.GetRootGameObjects()[1]->Name(), "GameObject");
  // A box has six faces of two triangles each, which makes 12.
  EXPECT_EQ(scene.GetRootGameObjects()[1]->GetComponent<MeshFilter>()->GetMesh()->TriangleCount(), 12u);
}

TEST_F(LevelScene, references_resolve_by_id_and_by_path_after_the_whole_file_is_built) {
  // Early comes first but refers to an object, a component and a child that are built after it, so
  // these references can be filled in only once all the objects exist. Scene paths start with the
  // root's name, unlike paths inside a template.
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "Early", "components": [{"type": "AwakeProbe", "other": {"ref": "late"}},
                                     {"type": "KitchenSink", "answerRef": {"ref": "lateTarget"},
                                      "anyRef": {"path": "Early", "component": "ProbeBase"},
                                      "targetRef": {"path": "Late/Inner", "component": "ProbeTarget"}}]},
    {"name": "Late", "id": "late", "components": [{"type": "ProbeTarget", "id": "lateTarget", "value": 3}],
     "children": [{"name": "Inner", "components": [{"type": "ProbeTarget", "value": 4}]}]}
  ]})", "scene.json");
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  GameObject& early = At("Early");
  EXPECT_EQ(early.GetComponent<AwakeProbe>()->other.Get(), &At("Late"));
  EXPECT_TRUE(early.GetComponent<AwakeProbe>()->sawOther);  // woke only after resolution
  EXPECT_EQ(early.GetComponent<AwakeProbe>()->awakeCalls, 1);
  // This id sits on the component, not on its object, so the reference leads directly to the
  // target with value 3.
  EXPECT_EQ(early.GetComponent<KitchenSink>()->answerRef->Answer(), 3);
  // Late has a target of its own with value 3. Getting 4 shows that the path was followed down to
  // Inner.
  EXPECT_EQ(early.GetComponent<KitchenSink>()->targetRef->value, 4);
  // Narrowing by a base type's name finds the derived component.
  EXPECT_EQ(early.GetComponent<KitchenSink>()->anyRef.Get(), early.GetComponent<KitchenSink>());
}

TEST_F(LevelScene, template_instances_take_their_own_ids_properties_and_overrides) {
  // Enemy1 uses each way an instance can differ from its template, while Enemy2 changes only its
  // name and id. Checking them in pairs shows whether a change to one copy leaks into the other or
  // into the template.
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "Player", "id": "player", "components": [{"type": "ProbeTarget", "value": 7}]},
    {"template": "prefabs/Enemy.json", "name": "Enemy1", "id": "enemy1", "position": [5, 0, 0],
     "components": [{"type": "ProbeTarget", "value": 8}],
     "children": [{"name": "Hat"}],
     "overrides": [
       {"path": "Eyes", "component": "ProbeTarget", "fields": {"value": 42}},
       {"path": "Eyes/Spare", "active": false},
       {"path": "", "component": "KitchenSink", "fields": {"answerRef": {"ref": "player"}, "objectList": [{"ref": "enemy2"}]}}
     ]},
    {"template": "prefabs/Enemy.json", "name": "Enemy2", "id": "enemy2"},
    {"template": "prefabs/Elite.json"},
    {"name": "Watcher", "components": [{"type": "AwakeProbe", "other": {"ref": "enemy1"}}]}
  ]})", "scene.json");
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();

  GameObject& enemy1 = At("Enemy1");
  GameObject& enemy2 = At("Enemy2");
  const KitchenSink& sink1 = *enemy1.GetComponent<KitchenSink>();
  const KitchenSink& sink2 = *enemy2.GetComponent<KitchenSink>();
  // Ids and paths inside the template resolve inside each copy.
  EXPECT_EQ(sink1.objectRef.Get(), &At("Enemy1/Eyes"));
  EXPECT_EQ(sink2.objectRef.Get(), &At("Enemy2/Eyes"));
  EXPECT_EQ(sink1.transformRef.Get(), &At("Enemy1/Eyes/Spare").transform());
  EXPECT_EQ(sink2.transformRef.Get(), &At("Enemy2/Eyes/Spare").transform());
  // Instance properties and overrides apply to that instance only.
  EXPECT_EQ(enemy1.transform().Position(), glm::vec3(5, 0, 0));
  // The template says 1. The override reaches Enemy1's copy alone, and Enemy2 still has the 1.
  EXPECT_EQ(At("Enemy1/Eyes").GetComponent<ProbeTarget>()->value, 42);
  EXPECT_EQ(At("Enemy2/Eyes").GetComponent<ProbeTarget>()->value, 1);
  EXPECT_FALSE(At("Enemy1/Eyes/Spare").ActiveSelf());
  EXPECT_TRUE(At("Enemy2/Eyes/Spare").ActiveSelf());
  // Override references resolve in the scene; a replaced list drops the template's entries.
  EXPECT_EQ(sink1.answerRef->Answer(), 7);
  // A single entry means that the override replaced the template's list. Had it been appended,
  // there would be two, with Eyes first.
  ASSERT_EQ(sink1.objectList.size(), 1u);
  EXPECT_EQ(sink1.objectList[0].Get(), &enemy2);
  ASSERT_EQ(sink2.objectList.size(), 1u);
  EXPECT_EQ(sink2.objectList[0].Get(), &At("Enemy2/Eyes"));
  // Components and children added by the instance come after the template's.
  EXPECT_EQ(enemy1.GetComponents<ProbeTarget>().back()->value, 8);
  // Child 0 is the template's Eyes, so the added Hat is child 1.
  EXPECT_EQ(enemy1.transform().GetChild(1)->gameObject().Name(), "Hat");
  // A template that is an instance of another, with its own override.
  EXPECT_EQ(At("Elite/Eyes").GetComponent<ProbeTarget>()->value, 99);
  // The id given on the instance names the placed root, so objects elsewhere in the scene can
  // refer to it.
  EXPECT_EQ(At("Watcher").GetComponent<AwakeProbe>()->other.Get(), &enemy1);
}

TEST_F(LevelScene, data_assets_load_once_and_share_one_instance) {
  // Guard gives no name, so it takes its file's, while boss sets one that differs from its file.
  // Guard also leads to boss through "next", so loading one brings in the other.
  files.Write("assets/Guard.json", R"({"type": "ProbeAsset", "hitPoints": 5, "next": "assets/boss.json"})");
  files.Write("assets/boss.json", R"({"type": "ProbeAsset", "name": "Big Boss", "title": "Boss"})");
  level.BuildSceneFromString(scene, R"({"objects": [
    {"name": "A", "components": [{"type": "KitchenSink", "asset": "assets/Guard.json"}]},
    {"name": "B", "components": [{"type": "KitchenSink", "asset": "assets/./Guard.json"}]}
  ]})", "scene.json");
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  auto a = At("A").GetComponent<KitchenSink>()->asset;
  ASSERT_TRUE(a);
  // The two components spell the path differently, with and without "./", yet get the same
  // pointer, so both spellings must lead to one entry.
  EXPECT_EQ(a, At("B").GetComponent<KitchenSink>()->asset);
  EXPECT_EQ(a->Name(), "Guard");
  EXPECT_EQ(a->Path(), "assets/Guard.json");
  // Asked for twice, loaded once.
  EXPECT_EQ(a->loadedCalls, 1);
  ASSERT_TRUE(a->next);
  EXPECT_EQ(a->next->Name(), "Big Boss");
  // Loading boss directly gives the instance that Guard already points to.
  EXPECT_EQ(a->next, level.Assets().Load<ProbeAsset>("assets/boss.json"));
  // Guard and boss make two. Neither the dotted spelling nor the direct load above has added a
  // third.
  EXPECT_EQ(level.Assets().Count(), 2u);
}

TEST_F(LevelScene, an_asset_reads_from_a_string_without_a_file) {
  // The second argument is not taken as the asset's path, which stays empty below.
  auto asset = level.AssetFromString(R"({"type": "ProbeAsset", "name": "Inline", "hitPoints": 1})", "inline.json");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->Name(), "Inline");
  EXPECT_EQ(asset->Path(), "");
  // The loader hands back a general asset pointer, so the cast is needed to reach hitPoints.
  EXPECT_EQ(std::dynamic_pointer_cast<ProbeAsset>(asset)->hitPoints, 1);
}

}  // namespace
}  // namespace Engine::Testing
