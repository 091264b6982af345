// Replaceables, appear-item sources, progressable chains of stations, pools and collectables.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/data/Settings.h"
#include "core/utils/IOrvalisFactory.h"
#include "core/utils/TimeAdapter.h"
#include "interaction/Interactable.h"
#include "interaction/items/AppearItemSources.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/Replaceables.h"
#include "interaction/pools/Collectables.h"
#include "interaction/pools/Pools.h"
#include "interaction/stations/Progressable.h"
#include "platform/core/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "responses/IOnCollect.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {

// Grows for as long as the test program runs, and nothing here empties it. A test that compares
// the whole list therefore counts on no earlier test in the same process having collected
// anything.
std::vector<std::string> collected;

// Records whether the object was still active when it was told of its collection, which makes the
// order of hiding and notifying visible to a test.
class CollectJournal final : public Engine::Component, public Game::Interaction::Collectables::IOnCollect {
 public:
  // There are no fields to read from JSON, so there is nothing to describe.
  static void Reflect(Engine::TypeBuilder<CollectJournal>&) {}
  void OnCollect() override { collected.push_back(gameObject().ActiveSelf() ? "collect (shown)" : "collect"); }
};
// Registration makes the class usable by its type name in scene and prefab JSON, as in the coin
// prefab below.
BRASK_REGISTER_COMPONENT(CollectJournal);

namespace {

using namespace Game::Interaction;

// Hands out the scene object named like the item, activated when asked, and records each request.
class SceneItemsFacade final : public Game::Scene::Spawn::IItemsFacade {
 public:
  // The pointers are borrowed from the loaded scene. A test fills the map after loading, because
  // the objects do not exist earlier.
  std::map<std::string, Engine::GameObject*> copies;
  std::vector<std::string> requests;
  void OnStartGame() override {}
  Scriptables::Items::IItemData* GetItem(const std::string&) const override { return nullptr; }
  Engine::GameObject* GetGameplayItem(const std::string& name, bool activated, bool includeActive) override {
    // The request is recorded before the lookup, so items without a copy are listed too. Both
    // flags are spelled out in the text: "Key activated any" means activated and includeActive,
    // while plain "Key" means neither.
    requests.push_back(name + (activated ? " activated" : "") + (includeActive ? " any" : ""));
    auto it = copies.find(name);
    if (it == copies.end()) return nullptr;
    // An object is switched on when asked but never switched off, so a false flag leaves it in
    // whatever state it had.
    if (activated) it->second->SetActive(true);
    return it->second;
  }
};

// Adds a level folder on disk, an items facade, a clock and settings to the scene fixture. The
// tests write their own assets into the folder and refer to them by relative path.
struct LevelTest : InteractionSceneTest {
  Engine::Testing::TempFolder folder;
  SceneItemsFacade facade;
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  Data::Settings settings;

  // This happens in the constructor, so the item files and bindings are in place before any test
  // body loads a scene, and derived fixtures can add their own bindings afterwards.
  LevelTest() {
    loader = Engine::LevelLoader(folder.Path());
    // Writes one small asset per item. For "Key" the file items/Key.json holds {"type":
    // "ItemDataAsset", "itemName": "Key"}.
    for (const char* item : {"Key", "Gem", "Coin"}) Write(std::string("items/") + item + ".json",
                                                          std::string(R"({"type": "ItemDataAsset", "itemName": ")") + item + "\"}");
    services.Bind<Game::Scene::Spawn::IItemsFacade>().FromInstance(facade);
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(clock));
    services.Bind<Data::ISettings>().FromInstance(static_cast<Data::ISettings&>(settings));
  }
  // Creates missing parent folders, since opening an output file does not. The stream is a
  // temporary, so the file is closed and complete when the call returns and can be loaded straight
  // away.
  void Write(const std::string& relative, const std::string& text) const {
    const auto file = folder / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Measures the width along x only, which is enough to tell the test meshes apart: a box of [2,
  // 2, 2] gives 2 and one of [4, 1, 1] gives 4. A missing or empty mesh gives 0, a size none of
  // the test boxes has.
  float MeshSize(const std::string& name) {
    auto mesh = On<Engine::MeshFilter>(name).GetMesh();
    if (!mesh || mesh->vertices.empty()) return 0.0f;
    float low = mesh->vertices[0].x, high = low;
    for (const glm::vec3& v : mesh->vertices) {
      low = std::min(low, v.x);
      high = std::max(high, v.x);
    }
    return high - low;
  }
};

// ---- Replaceables ----------------------------------------------------------------------------

struct ReplaceablesTest : LevelTest {
  // From the origin Far is 5 away while Near and Tie are both 2 away, and the manager lists them
  // in that order. The marker is passed in as JSON so each test can choose its position, and it
  // starts inactive because its activation is what is tested.
  void Build(const std::string& trigger) {
    const std::string placeholder = R"("components": [{"type": "MeshFilter"}, {"type": "MeshReplaceable",
        "replaceWithMesh": {"box": [2, 2, 2]}, "originalMesh": {"box": [1, 1, 1]}}]})";
    LoadSceneJson(R"({"objects": [
      {"name": "Far", "id": "far", "position": [5, 0, 0], )" + placeholder + R"(,
      {"name": "Near", "id": "near", "position": [0, 0, 2], )" + placeholder + R"(,
      {"name": "Tie", "id": "tie", "position": [0, 0, -2], )" + placeholder + R"(,
      {"name": "Manager", "components": [{"type": "ReplaceablesManager",
         "replaceablesObjects": [{"ref": "far"}, {"ref": "near"}, {"ref": "tie"}]}]},
      )" + trigger + "]}");
    Step();
  }
};

TEST_F(ReplaceablesTest, activating_the_marker_restores_every_placeholder_and_replaces_the_nearest_earlier_one) {
  Build(R"({"name": "Marker", "active": false, "components": [{"type": "ReplaceClosestReplaceableOnEnable"}]})");
  // Size 3 is neither the original 1 nor the replacement 2, so reading 1 afterwards proves that
  // the placeholder was really restored.
  On<Engine::MeshFilter>("Far").SetMesh(Engine::Mesh::Box(glm::vec3(3.0f)));
  Find("Marker").SetActive(true);
  EXPECT_FLOAT_EQ(MeshSize("Far"), 1.0f);   // restored
  EXPECT_FLOAT_EQ(MeshSize("Near"), 2.0f);  // 2 units away, before the tie
  EXPECT_FLOAT_EQ(MeshSize("Tie"), 1.0f);

  // The marker acts when it becomes active, so it has to be switched off, moved and switched on
  // again. From (5, 0, 1) Far is 1 away and Near about 5.1, so the replacement moves to Far and
  // Near gets its original mesh back.
  Find("Marker").SetActive(false);
  Find("Marker").transform().SetPosition({5.0f, 0.0f, 1.0f});
  Find("Marker").SetActive(true);
  EXPECT_FLOAT_EQ(MeshSize("Near"), 1.0f);
  EXPECT_FLOAT_EQ(MeshSize("Far"), 2.0f);
}

TEST_F(ReplaceablesTest, a_placeholder_exactly_at_the_marker_gives_the_lead_to_the_next_one) {
  Build(R"({"name": "Marker", "active": false, "position": [5, 0, 0], "components": [{"type": "ReplaceClosestReplaceableOnEnable"}]})");
  Find("Marker").SetActive(true);
  // A best distance of 0 is taken over by the next object in the list.
  EXPECT_FLOAT_EQ(MeshSize("Far"), 1.0f);
  // Near and Tie are both the square root of 29, about 5.39, from the marker. Once Near has taken
  // the lead, the equal distance of Tie does not displace it.
  EXPECT_FLOAT_EQ(MeshSize("Near"), 2.0f);
}

TEST_F(LevelTest, an_asset_source_asks_for_an_activated_copy_when_in_scene_and_announces_every_item) {
  LoadSceneJson(R"({"objects": [{"name": "Key", "active": false},
      {"name": "Drawer", "components": [{"type": "AppearItemAssetSource", "appearItemAsset": "items/Key.json",
         "alreadyInScene": true}]},
      {"name": "Shelf", "components": [{"type": "AppearItemAssetSource", "appearItemAsset": "items/Key.json",
         "includeActiveInstancesOfItem": false}]},
      {"name": "Table", "components": [{"type": "AppearItemSceneSource", "appearItem": {"path": "Key"}}]}]})");
  Step();
  // The scene's own Key is used as the copy, so the sources can be checked by comparing addresses.
  facade.copies["Key"] = &Find("Key");
  auto& drawer = On<AppearItemAssetSource>("Drawer");
  int announced = 0;
  Engine::Subscription onSpawn = drawer.OnSpawnItem.Add([&](Engine::GameObject* item, Engine::CancellationToken) {
    EXPECT_EQ(item, &Find("Key"));
    ++announced;
  });
  EXPECT_EQ(drawer.GetItem(), &Find("Key"));
  drawer.GetItem();
  // The same object is announced on both calls, so listeners must expect repeats for one item.
  EXPECT_EQ(announced, 2);
  On<AppearItemAssetSource>("Shelf").GetItem();
  // The drawer is marked alreadyInScene and therefore asks for activation. It leaves
  // includeActiveInstancesOfItem unset, which counts as true, while the shelf sets it to false and
  // so asks with neither flag.
  EXPECT_EQ(facade.requests, (std::vector<std::string>{"Key activated any", "Key activated any", "Key"}));
  EXPECT_EQ(On<AppearItemSceneSource>("Table").GetItem(), &Find("Key"));
}

// ---- Progressable chains of stations ---------------------------------------------------------

struct ChainTest : LevelTest {
  // Six stations, each a lever (an interactable) and a source handing out the item "Gem".
  void Build(int amount, int first = -1, const std::string& listeners = "") {
    // The gem carries a MeshFilter because the chain changes the look of the item it hands out,
    // and the tests read that mesh. One gem serves all six stations.
    std::string objects = R"({"name": "Gem", "active": false, "components": [{"type": "MeshFilter"}]},)";
    std::string stations;
    for (int i = 0; i < 6; ++i) {
      const std::string n = std::to_string(i);
      objects += R"({"name": "Lever)" + n + R"(", "id": "lever)" + n + R"(", "components": [{"type": "Interactable"},
          {"type": "AppearItemAssetSource", "appearItemAsset": "items/Gem.json"}]},)";
      // Station i gets a box i + 1 wide, so the width identifies the station: a gem of width 4
      // carries the look of station 3. The leading comma is left out for the first entry to keep
      // the JSON array valid.
      stations += std::string(i ? "," : "") + R"({"interactables": [{"ref": "lever)" + n + R"("}],
          "source": {"ref": "lever)" + n + R"("}, "mesh": {"box": [)" + std::to_string(i + 1) + R"(, 1, 1]}})";
    }
    // The three chain components sit on one object and refer to it by id. The amount is given for
    // Easy alone, which lets a test choose another difficulty to see what happens without an
    // entry.
    LoadSceneJson(R"({"objects": [)" + objects + R"(
      {"name": "Amount", "id": "amount", "components": [{"type": "ByDifficultyIntProvider",
         "valuesByDifficulty": [{"DifficultyMode": "Easy", "Value": )" + std::to_string(amount) + R"(}]}]},
      {"name": "Chain", "id": "chain", "components": [
         {"type": "InteractablesProgressableSourceOnSpawnItem", "useFirstInteractableOfAvailableItems": )" +
                  std::to_string(first) + R"(, "interactableAmountByDifficultyMode": {"ref": "amount"},
          "interactableProgressableOnAppearItems": [)" + stations + R"(]},
         {"type": "InteractablesProgressableOnSpawnItem", "achieveEventOnComplete": "AllStations",
          "source": {"ref": "chain"}},
         {"type": "InteractablesProgressableEventChangeMeshOnSpawnItem", "progressable": {"ref": "chain"}})" + listeners +
                  "]}]}");
    facade.copies["Gem"] = &Find("Gem");
  }
  // Returns station numbers in ascending order, not in the order the chain drew them.
  std::vector<int> Enabled() {
    std::vector<int> enabled;
    for (int i = 0; i < 6; ++i)
      if (On<Interactable>("Lever" + std::to_string(i)).Enabled()) enabled.push_back(i);
    return enabled;
  }
  // The stations the chain draws with seed 7, worked out by the drawing rule.
  static std::vector<int> Drawn(int amount, int first = -1) {
    // Repeats the chain's draw with the seed that Start uses. The two must make the same random
    // calls in the same order, so a change to how the chain draws has to be mirrored here.
    Engine::Random::InitState(7);
    std::vector<int> remaining{0, 1, 2, 3, 4, 5};
    std::vector<int> chosen;
    if (first >= 0) {
      // A fixed first station is taken without using a random number and is removed so it cannot
      // be drawn again. With first = 2 the remaining list becomes 0, 1, 3, 4, 5.
      chosen.push_back(remaining[first]);
      remaining.erase(remaining.begin() + first);
    }
    // The draw comes before the test of the amount, so at least one station is always drawn. With
    // amount 1 and a fixed first station the result has two entries.
    do {
      // The value is an index into the shrinking list and not a station number: once station 2 is
      // gone, index 2 means station 3. The upper bound has to be exclusive, or the index could run
      // past the end.
      const int i = Engine::Random::Range(0, static_cast<int>(remaining.size()));
      chosen.push_back(remaining[i]);
      remaining.erase(remaining.begin() + i);
    } while (static_cast<int>(chosen.size()) < amount && !remaining.empty());
    return chosen;
  }
  std::vector<InteractablesProgressableSourceOnSpawnItem*> unused;
  // The seed is set after the first step, so random numbers used while the scene starts do not
  // shift the sequence. The chain makes its selection during the 1.1 seconds that follow, and the
  // tests look at it only after that.
  void Start() {
    Step();
    Engine::Random::InitState(7);
    StepSeconds(1.1);
  }
  // Taking the item from a station's source is what the chain listens for, so this one call stands
  // for a player using that lever.
  void HandOut(int station) { On<AppearItemAssetSource>("Lever" + std::to_string(station)).GetItem(); }
};

TEST_F(ChainTest, only_the_current_station_is_enabled_and_handing_out_its_item_moves_the_chain_on) {
  settings.SetDifficultyMode(Data::DifficultyMode::Easy);
  // Drawn reseeds the generator too, but Start sets the same seed again later, so working out the
  // expected stations first does not disturb the chain.
  const std::vector<int> drawn = Drawn(4);
  Build(4);
  Start();
  auto& chain = On<InteractablesProgressableOnSpawnItem>("Chain");
  ASSERT_EQ(On<InteractablesProgressableSourceOnSpawnItem>("Chain").SelectedCount(), 4);
  // The other stations, including those drawn for later, must be disabled until their turn comes.
  EXPECT_EQ(Enabled(), std::vector<int>{drawn[0]});
  std::vector<int> told;
  Engine::Subscription onSpawn = chain.OnSpawnItem.Add([&](Engine::GameObject*, int index) { told.push_back(index); });

  HandOut(drawn[0]);
  EXPECT_EQ(chain.ProgressValue(), 1);
  EXPECT_EQ(told, std::vector<int>{1});
  EXPECT_FLOAT_EQ(MeshSize("Gem"), static_cast<float>(drawn[1] + 1));  // the next station's look
  // Station 0 of the draw still hands out its gem, but the chain has moved on, so the progress
  // stays at 1.
  HandOut(drawn[0]);  // a station reports once
  EXPECT_EQ(chain.ProgressValue(), 1);
  HandOut(drawn[1]);
  HandOut(drawn[2]);
  // Three of four stations are done at this point. The event must wait for the last one, so that
  // completing the chain cannot be triggered early.
  EXPECT_FALSE(events.GetCheckableEvent("AllStations")->Achieved());
  HandOut(drawn[3]);
  EXPECT_TRUE(events.GetCheckableEvent("AllStations")->Achieved());
  EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));  // the last hand-out tells no listener
}

TEST_F(ChainTest, each_next_station_hands_out_the_hidden_item_at_its_index_and_one_beyond_the_list_keeps_its_own) {
  settings.SetDifficultyMode(Data::DifficultyMode::Easy);
  const std::vector<int> drawn = Drawn(3);
  // The hidden list has two entries for a chain of three stations, so index 2 falls just past its
  // end.
  Build(3, -1, R"(, {"type": "InteractablesProgressableEventUpdateNextItemAssetOnSpawnItem", "progressable": {"ref": "chain"},
      "hiddenItems": ["items/Key.json", "items/Coin.json"]})");
  // The coin request returns the gem object, which has the MeshFilter the chain works on. The two
  // items can therefore be told apart only by the recorded requests.
  facade.copies["Coin"] = &Find("Gem");
  Start();
  HandOut(drawn[0]);  // station 1 is told to hand out the second hidden item
  HandOut(drawn[1]);  // station 2 has no hidden item: it keeps its own
  HandOut(drawn[2]);
  // The first station has no predecessor to change its item, so it also asks for the gem. None of
  // the requests say "activated", because the levers are not marked alreadyInScene.
  EXPECT_EQ(facade.requests, (std::vector<std::string>{"Gem any", "Coin any", "Gem any"}));
}

TEST_F(ChainTest, a_fixed_first_station_still_draws_one_more) {
  settings.SetDifficultyMode(Data::DifficultyMode::Easy);
  // The fixed station counts toward the total, but one draw follows in any case, so an amount of 1
  // gives two stations with station 2 in front.
  Build(1, 2);
  Start();
  ASSERT_EQ(On<InteractablesProgressableSourceOnSpawnItem>("Chain").SelectedCount(), 2);
  EXPECT_EQ(Enabled(), std::vector<int>{2});
  EXPECT_EQ(Drawn(1, 2).size(), 2u);
}

TEST_F(ChainTest, a_difficulty_without_an_entry_draws_one_station) {
  // Build gives the amount 4 for Easy only, so the result of 1 shows that this amount is not
  // borrowed for Hard.
  settings.SetDifficultyMode(Data::DifficultyMode::Hard);
  Build(4);
  Start();
  EXPECT_EQ(On<InteractablesProgressableSourceOnSpawnItem>("Chain").SelectedCount(), 1);
}

TEST_F(ChainTest, a_first_station_out_of_range_is_reported_and_the_stations_are_drawn) {
  settings.SetDifficultyMode(Data::DifficultyMode::Easy);
  // Valid station numbers run from 0 to 5. With 9 the chain logs the setting and draws all three
  // stations at random, still enabling just one.
  Build(3, 9);
  Start();
  EXPECT_NE(log.Text().find("'useFirstInteractableOfAvailableItems' 9 is not a station"), std::string::npos);
  EXPECT_EQ(On<InteractablesProgressableSourceOnSpawnItem>("Chain").SelectedCount(), 3);
  EXPECT_EQ(Enabled().size(), 1u);
}

// ---- Pools and collectables ------------------------------------------------------------------

class ContainerCopies final : public Utils::IOrvalisFactory {
 public:
  explicit ContainerCopies(Engine::DiContainer& container) : container(container) {}
  // Copies are made by the fixture's container, so their components can receive the services bound
  // there.
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    return container.InstantiatePrefab(prefab);
  }

 private:
  Engine::DiContainer& container;
};

// The scene's collectables factory and pool service, bound before the scene that holds them loads.
struct SceneServices final : Game::Interaction::Collectables::ICollectablesFactory, Game::Spawn::Pooling::IPoolService {
  // Both pointers are null until Build has loaded the scene, and every call here goes straight
  // through them. Nothing may use these services before that. The targets belong to the scene, not
  // to this struct.
  Game::Interaction::Collectables::ICollectablesFactory* factory = nullptr;
  Game::Spawn::Pooling::IPoolService* pools = nullptr;
  void Populate(const std::vector<Game::Interaction::Collectables::CollectableSpawnData>& r) override { factory->Populate(r); }
  const Engine::ObjectTemplate* GetCollectable(const std::string& name) const override { return factory->GetCollectable(name); }
  Game::Spawn::Pooling::IPoolable* Spawn(const std::string& name) override { return pools->Spawn(name); }
  void RecycleAll() override { pools->RecycleAll(); }
};

// Builds a level with two pools and a coin prefab that is collectable and poolable at once. The
// services are bound through forwarding objects, because the real ones are components of the scene
// that needs them.
struct PoolTest : LevelTest {
  ContainerCopies copies{services};
  SceneServices sceneServices;
  // Runs after the base constructor, so it adds to bindings that are already there, and before
  // Build, so loading the scene can resolve them.
  PoolTest() {
    services.Bind<Utils::IOrvalisFactory>().FromInstance(copies);
    services.Bind<Game::Interaction::Collectables::ICollectablesFactory>().FromInstance(
        static_cast<Game::Interaction::Collectables::ICollectablesFactory&>(sceneServices));
    services.Bind<Game::Spawn::Pooling::IPoolService>().FromInstance(
        static_cast<Game::Spawn::Pooling::IPoolService&>(sceneServices));
  }
  void Build() {
    // The prefab file is written before the scene loads, because the provider refers to it by
    // path. The coin's template, its poolName and the pool itself share the name "Coin", which is
    // how a pool's spawner finds its template.
    Write("prefabs/Coin.json", R"({"name": "Coin", "components": [{"type": "Collectable", "collectableName": "Coin",
        "disableOnCollect": true}, {"type": "Poolable", "poolName": "Coin"}, {"type": "ResetOnRecycle"},
        {"type": "CollectJournal"}, {"type": "BoxCollider", "isTrigger": true}, {"type": "Resetable"},
        {"type": "EnableColliderOnReset"}]})");
    LoadSceneJson(R"({"objects": [
      {"name": "Pools", "id": "pools", "components": [{"type": "PoolService"}], "children": [
        {"name": "CoinPool", "id": "coinPool", "components": [{"type": "Pool", "poolName": "Coin", "spawner": {"ref": "coinPool", "component": "CollectablesPoolSpawner"}},
           {"type": "CollectablesPoolSpawner", "pool": {"ref": "coinPool"}}]},
        {"name": "RubyPool", "id": "rubyPool", "components": [{"type": "Pool", "poolName": "Ruby", "spawner": {"ref": "rubyPool", "component": "CollectablesPoolSpawner"}},
           {"type": "CollectablesPoolSpawner", "pool": {"ref": "rubyPool"}}]}]},
      {"name": "Collectables", "components": [{"type": "CollectablesProvider", "collectables": ["prefabs/Coin.json"]},
         {"type": "CollectablesFactory", "provider": {"path": "Collectables"}}]},
      {"name": "Box"}]})");
    // The forwarding pointers are set after loading but before the step, so components that use
    // the services while starting already reach the real ones.
    sceneServices.factory = &On<Game::Interaction::Collectables::CollectablesFactory>("Collectables");
    sceneServices.pools = &On<Game::Spawn::Pooling::PoolService>("Pools");
    Step();
  }
  Game::Spawn::Pooling::PoolService& Pools() { return On<Game::Spawn::Pooling::PoolService>("Pools"); }
};

TEST_F(PoolTest, spawning_creates_only_when_empty_and_recycled_elements_come_back_reset_in_order) {
  Build();
  std::vector<Engine::GameObject*> first;
  // Nothing is recycled inside this loop, so each request finds the pool empty and creates a new
  // coin.
  for (int i = 0; i < 3; ++i) first.push_back(&Pools().Spawn("Coin")->GameObject());
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  // Changes one coin by hand so that recycling has something to put back. A collider that was
  // enabled all along would prove nothing.
  first[1]->GetComponent<Engine::Collider>()->SetEnabled(false);
  Pools().RecycleAll();
  EXPECT_NE(log.Text().find("Recycle All!"), std::string::npos);
  EXPECT_NE(log.Text().find("Iterate Reset On Recycle Coin"), std::string::npos);
  for (Engine::GameObject* coin : first) EXPECT_FALSE(coin->ActiveSelf());
  EXPECT_TRUE(first[1]->GetComponent<Engine::Collider>()->Enabled());  // reset on recycling
  // Coins come back in the order they were first handed out, so the pool works as a queue. Taking
  // the most recently recycled one first would give the third coin here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(&Pools().Spawn("Coin")->GameObject(), first[i]);
  EXPECT_NE(&Pools().Spawn("Coin")->GameObject(), first[0]);  // empty again: a fourth is made
}

TEST_F(PoolTest, a_pool_name_that_matches_none_gives_nothing_after_an_error) {
  Build();
  // An unknown name gives a null pointer and a logged error instead of an exception, so callers
  // have to check the result before using it.
  EXPECT_EQ(Pools().Spawn("Gold"), nullptr);
  EXPECT_NE(log.Text().find("Pool Gold not found."), std::string::npos);
}

TEST_F(PoolTest, an_empty_pool_whose_spawner_makes_nothing_hands_out_nothing_with_a_warning) {
  Build();
  // The Ruby pool exists, but the provider lists only the coin prefab, so its spawner finds no
  // template. Both the spawner and the pool log this, which tells the case apart from a misspelt
  // pool name.
  EXPECT_EQ(Pools().Spawn("Ruby"), nullptr);
  EXPECT_NE(log.Text().find("no collectable template is named like its pool"), std::string::npos);
  EXPECT_NE(log.Text().find("Pool Ruby: its spawner made nothing"), std::string::npos);
  EXPECT_NE(Pools().Spawn("Coin"), nullptr);  // the other pools go on
}

TEST_F(PoolTest, the_factory_places_collectables_from_records_and_one_is_collected_once_by_walking_in) {
  Build();
  Game::Interaction::Collectables::CollectableSpawnData coin;
  coin.collectableName = "Coin";
  coin.amount = 5;
  coin.position = {1.0f, 0.0f, 2.0f};
  coin.parent = &Find("Box").transform();
  Game::Interaction::Collectables::CollectableSpawnData unknown;
  // No template has this name, so Populate has to cope with a record it cannot place while still
  // placing the coin.
  unknown.collectableName = "Ruby";
  On<Game::Interaction::Collectables::CollectablesFactory>("Collectables").Populate({coin, unknown});
  Engine::Transform& box = Find("Box").transform();
  ASSERT_EQ(box.ChildCount(), 1u);
  Engine::GameObject& placed = box.GetChild(0)->gameObject();
  // The record's position is compared in world space. Box stands at the origin, so a position
  // taken relative to the parent would give the same result.
  EXPECT_EQ(placed.transform().Position(), glm::vec3(1.0f, 0.0f, 2.0f));
  auto& collectable = *placed.GetComponent<Game::Interaction::Collectables::Collectable>();
  int amount = 0;
  // The listener receives the amount, which is 5 from the spawn record, since the prefab JSON sets
  // none.
  Engine::Subscription onCollect = collectable.OnCollect.Add([&](int value) { amount += value; });
  collectable.Collect();
  EXPECT_EQ(amount, 5);
  EXPECT_FALSE(placed.ActiveSelf());
  // The text lacks "(shown)", so the coin was already inactive when its components were told. A
  // response that needs an active object cannot count on one at that moment.
  EXPECT_EQ(collected, std::vector<std::string>{"collect"});
}

}  // namespace
}  // namespace Orvalis::Testing
