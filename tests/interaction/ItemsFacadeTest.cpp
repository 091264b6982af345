/*
 * Runs an ItemsFacade against a small level loaded from disk and checks which copy of an item it
 * hands out, where that copy is placed and which scene owns it. The fixture binds a prefab
 * factory, opens the level, and loads a Main scene with the services and a Game scene with a
 * drawer, in that order. A test then calls OnStartGame to place the copies and asks for them
 * through GetGameplayItem. Placement draws on the engine's global random state, so a test that
 * depends on a particular draw seeds it just before OnStartGame.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/utils/IOrvalisFactory.h"
#include "interaction/items/ItemsFacade.h"
#include "platform/core/math/Random.h"

namespace Orvalis::Testing {
namespace {

using Game::Scene::Spawn::ItemsFacade;

// Passes instantiation straight to the container, so prefabs made for the item services come from
// the same container the fixture binds its services in.
class ContainerFactory final : public Utils::IOrvalisFactory {
 public:
  explicit ContainerFactory(Engine::DiContainer& container) : container(container) {}
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    return container.InstantiatePrefab(prefab);
  }

 private:
  Engine::DiContainer& container;
};

// The items service of the fixture level: a key (three copies, two play positions and an
// authoring one), a spare with no copies, and a boxed item whose position is inside a drawer.
struct ItemsFacadeTest : InteractionSceneTest {
  ContainerFactory factory{services};
  ItemsFacade* items = nullptr;
  Engine::Scene* main = nullptr;

  void SetUp() override {
    // The binding comes before the scenes load, so the components created from their JSON can be
    // given the factory.
    services.Bind<Utils::IOrvalisFactory>().FromInstance(factory);
    loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/items");
    main = &LoadSceneJson(R"({"objects": [{"name": "Items", "id": "items", "components": [
        {"type": "ItemSourceService", "items": ["items/Key.json", "items/Spare.json", "items/Boxed.json"]},
        {"type": "ItemSpawnService"},
        {"type": "ItemsFacade", "itemsSpawnService": {"ref": "items"}, "itemsSourceService": {"ref": "items"},
         "itemsSpawnData": "items/Spawn.json"}]}]})",
                          "Main");
    runtime.SetActiveScene(*main);
    // Inside is a child of the drawer, so its world position is (4, 1 + 0.2, 0) = (4, 1.2, 0). The
    // boxed item's test measures against that.
    LoadSceneJson(R"({"objects": [{"name": "Drawer", "position": [4, 1, 0], "children": [
        {"name": "Inside", "position": [0, 0.2, 0]}]}]})",
                  "Game");
    Step();
    items = &On<ItemsFacade>("Items");
  }

  // Collects objects whose names start with the given text, in the loaded scenes. rfind with
  // position 0 can match only at the start, so "Key" also finds a name such as "Key 2". Root
  // objects are left out, so a match at the top of a scene has to be looked for separately.
  std::vector<Engine::GameObject*> Copies(const std::string& name) {
    std::vector<Engine::GameObject*> found;
    for (Engine::Scene* s : runtime.LoadedScenes())
      for (Engine::GameObject* root : s->GetRootGameObjects())
        root->VisitHierarchy([&](Engine::GameObject& go) {
          if (go.Name().rfind(name, 0) == 0 && &go != root) found.push_back(&go);
        });
    return found;
  }
};

TEST_F(ItemsFacadeTest, each_start_of_play_places_one_copy_of_each_item_and_keeps_the_others_in_reserve) {
  Engine::Random::InitState(11);
  items->OnStartGame();
  Engine::GameObject* placed = items->GetGameplayItem("Key", false, true);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->ActiveSelf());
  const glm::vec3 at = placed->transform().Position();
  EXPECT_TRUE(at == glm::vec3(1, 0, 0) || at == glm::vec3(2, 0, 0)) << at.x;  // play positions, not the authoring one
  EXPECT_EQ(placed->transform().Parent()->gameObject().Name(), "CurrentItems");

  // The second argument asks for the copy to be activated and the third lets an already active
  // copy be returned. With both false the answer is an inactive reserve copy, and asking again
  // gives the same one because nothing has taken it out of the reserve.
  Engine::GameObject* second = items->GetGameplayItem("Key", false, false);
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_EQ(items->GetGameplayItem("Key", false, false), second);  // not handed out yet
  EXPECT_EQ(items->GetGameplayItem("Key", true, false), second);
  EXPECT_TRUE(second->ActiveSelf());
  Engine::GameObject* third = items->GetGameplayItem("Key", true, false);
  Engine::GameObject* fourth = items->GetGameplayItem("Key", true, false);
  EXPECT_NE(third, second);
  EXPECT_NE(fourth, third);  // made anew once the reserve is exhausted

  EXPECT_NE(items->GetGameplayItem("Spare", true, false), nullptr);  // no copies and not placed, made on demand
  EXPECT_EQ(items->GetGameplayItem("Nothing", true, false), nullptr);
  EXPECT_EQ(items->GetItem("Key")->Name(), "Key");
}

TEST_F(ItemsFacadeTest, a_position_inside_a_holder_places_the_copy_there) {
  items->OnStartGame();
  Engine::GameObject* boxed = items->GetGameplayItem("Boxed", false, true);
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed->transform().Parent()->gameObject().Name(), "Inside");
  const glm::vec3 at = boxed->transform().Position();
  // Inside stands at a height of 1.2, so the copy is 0.5 above its holder. The tolerance absorbs
  // rounding from adding the parent positions.
  EXPECT_NEAR(at.y, 1.7f, 1e-5f);
  EXPECT_NEAR(at.x, 4.0f, 1e-5f);
}

TEST_F(ItemsFacadeTest, the_copies_live_in_the_game_scene_so_they_go_with_it) {
  items->OnStartGame();
  Engine::GameObject* placed = items->GetGameplayItem("Key", false, true);
  EXPECT_EQ(placed->GetScene(), runtime.GetSceneByName("Game"));
  // A second start must not leave a CurrentItems root in Main either, although Main is the active
  // scene.
  items->OnStartGame();
  std::size_t roots = 0;
  for (Engine::GameObject* root : main->GetRootGameObjects()) roots += root->Name() == "CurrentItems";
  EXPECT_EQ(roots, 0u);
}

TEST_F(ItemsFacadeTest, without_its_scene_loaded_the_copies_go_to_the_active_scene_with_a_warning) {
  // The unload is asynchronous, so a step follows to let it finish before the items are placed.
  runtime.UnloadSceneAsync("Game");
  Step();
  items->OnStartGame();
  EXPECT_TRUE(log.Contains("ItemSpawnService: scene 'Game' is not loaded; the items go to the active scene"));
  EXPECT_EQ(items->GetGameplayItem("Key", false, true)->GetScene(), main);
}

TEST_F(ItemsFacadeTest, the_same_seed_gives_the_same_placement) {
  std::set<float> seen;
  // Both runs reseed with 5, so the set ends with one x value. If the second start drew
  // differently, for example x = 2 after x = 1, the set would hold two.
  for (int run = 0; run < 2; ++run) {
    Engine::Random::InitState(5);
    items->OnStartGame();
    seen.insert(items->GetGameplayItem("Key", false, true)->transform().Position().x);
  }
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ItemsFacadeTest, without_spawn_data_it_says_so_and_makes_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "Bare", "components": [{"type": "ItemsFacade"}]}]})", "Bare");
  On<ItemsFacade>("Bare").OnStartGame();
  EXPECT_NE(log.Text().find("No se ha encontrado el ItemSpawnerEditor"), std::string::npos);
  EXPECT_TRUE(Copies("CurrentItems").empty());
  // Copies skips roots, so the roots are checked here to rule out a CurrentItems object at the top
  // of a scene as well.
  for (Engine::Scene* s : runtime.LoadedScenes())
    for (Engine::GameObject* root : s->GetRootGameObjects()) EXPECT_NE(root->Name(), "CurrentItems");
}

}  // namespace
}  // namespace Orvalis::Testing
