// The hint catalogue from level files: its records, the requirements it works out for puzzles and
// items, and the catalogue source that loads it by path.
#include "core/scriptables/hints/HintsDataAsset.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceDoubles.h"
#include "core/data/HintDataSaveLoadService.h"
#include "core/data/HintsMediator.h"
#include "core/data/SaveLoadService.h"
#include "core/data/hints/HintsSource.h"
#include "core/scriptables/PuzleDataAsset.h"
#include "hints/IPlayableCharacterDataAsset.h"
#include "platform/di/DiContainer.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/Reflection.h"
#include "support/LevelSceneTest.h"

namespace Orvalis::Testing {
// The item files written by the fixture name FakeItemAsset in their "type" field, so the type has
// to be registered before those files can load.
BRASK_REGISTER_ASSET(FakeItemAsset);

// A data asset that also implements the character interface, so a record's "playableCharacter" can
// refer to it. An asset without that interface, such as the knife, is rejected in the same place.
class TestCharacterAsset final : public Engine::DataAsset, public Scriptables::Hints::IPlayableCharacterDataAsset {
 public:
  std::string playingEvent;
  const std::string& PlayingWithCharacterEvent() const override { return playingEvent; }
  // The interface wants a string reference, so this returns the existing member; a temporary would
  // dangle. The tests here do not read the sprite.
  const std::string& CharacterSprite() const override { return playingEvent; }
  // Ties the JSON key to the member: "PlayingAnna" in characters/Anna.json reaches
  // PlayingWithCharacterEvent() through this field.
  static void Reflect(Engine::TypeBuilder<TestCharacterAsset>& t) {
    t.Field("playingEvent", &TestCharacterAsset::playingEvent);
  }
};
BRASK_REGISTER_ASSET(TestCharacterAsset);
}  // namespace Orvalis::Testing

namespace Orvalis::Scriptables::Hints {
namespace {

using Data::Hints::IHintItemData;
using Data::Hints::IHintPuzleData;
using Puzles::PuzleDataAsset;
using Testing::FakeItemAsset;

// Writes a small set of level files before each test body runs. Nothing is loaded here, so a test
// decides itself when the catalogue is read and when it is initialized.
struct HintCatalogueTest : Engine::Testing::LevelSceneTest {
  HintCatalogueTest() {
    Write("items/Knife.json", R"({"type": "FakeItemAsset", "itemName": "knife"})");
    Write("items/Key.json", R"({"type": "FakeItemAsset", "itemName": "key"})");
    Write("characters/Anna.json", R"({"type": "TestCharacterAsset", "playingEvent": "PlayingAnna"})");
    // The drawer lists the key and no puzzle lists the knife; that difference is what the item
    // requirements are judged by.
    Write("puzles/Drawer.json", R"({"type": "PuzleDataAsset", "puzleName": "drawer", "items": ["items/Key.json"]})");
    Write("puzles/Empty.json", R"({"type": "PuzleDataAsset", "puzleName": "empty"})");
    // Has a sub-puzzle but no items, to show that a sub-puzzle alone counts as a requirement.
    Write("puzles/House.json", R"({"type": "PuzleDataAsset", "puzleName": "house", "puzles": ["puzles/Empty.json"]})");
    // Order matters, since the tests address records by index: items are knife 0 and key 1,
    // puzzles are house 0, drawer 1 and empty 2. The last record names an item as its character on
    // purpose, to provoke the message about puzles[2].
    Write("Assets/Hints/HintsDataAsset.json", R"({"type": "HintsDataAsset",
      "items": [{"itemData": "items/Knife.json"},
                {"itemData": "items/Key.json", "eventsToUnlockCheat": ["DrawerSeen"],
                 "eventsNotAchievedToUnlockCheat": ["DrawerOpen"], "eventsToUnlockRadar": ["KeyHeard"],
                 "playableCharacter": "characters/Anna.json"}],
      "puzles": [{"puzleData": "puzles/House.json"}, {"puzleData": "puzles/Drawer.json"},
                 {"puzleData": "puzles/Empty.json", "playableCharacter": "items/Knife.json"}]})");
  }
  // EXPECT is used because ASSERT needs a function returning void. After a failed load the test
  // goes on with a null pointer, so a caller that dereferences the result at once would crash.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    auto asset = level.Assets().Load<T>(path);
    EXPECT_TRUE(asset) << path;
    return asset;
  }
};

TEST_F(HintCatalogueTest, its_lists_are_empty_until_initialized_then_hold_the_records_in_authored_order) {
  auto catalogue = Load<HintsDataAsset>("Assets/Hints/HintsDataAsset.json");
  // The bad reference is reported by the load itself, before Initialize has been called.
  EXPECT_TRUE(log.Contains("HintsDataAsset 'HintsDataAsset': 'puzles[2].playableCharacter' is not a character"))
      << log.Text();
  EXPECT_TRUE(catalogue->Items().empty());
  catalogue->Initialize();
  catalogue->Initialize();  // rebuilds, never appends
  ASSERT_EQ(catalogue->Items().size(), 2u);
  ASSERT_EQ(catalogue->Puzles().size(), 3u);

  // Items() hands out the general hint record; the item data and the item's own unlock events are
  // reached through this cast.
  auto* key = dynamic_cast<IHintItemData*>(catalogue->Items()[1]);
  ASSERT_NE(key, nullptr);
  // Compares addresses: loading the path again has to give the very object the record refers to,
  // not an equal copy.
  EXPECT_EQ(key->ItemData(), Load<FakeItemAsset>("items/Key.json").get());
  EXPECT_EQ(key->EventsAchievedToUnlockCheat(), std::vector<std::string>{"DrawerSeen"});
  EXPECT_EQ(key->EventsNotAchievedToUnlockCheat(), std::vector<std::string>{"DrawerOpen"});
  EXPECT_EQ(key->EventsToUnlockRadar(), std::vector<std::string>{"KeyHeard"});
  ASSERT_NE(key->Character(), nullptr);
  EXPECT_EQ(key->Character()->PlayingWithCharacterEvent(), "PlayingAnna");
  EXPECT_EQ(catalogue->Items()[0]->Character(), nullptr);

  auto* house = dynamic_cast<IHintPuzleData*>(catalogue->Puzles()[0]);
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->PuzleData()->Name(), "house");
  // The rejected reference becomes null while its record stays in the list, so the count of three
  // above still holds.
  EXPECT_EQ(catalogue->Puzles()[2]->Character(), nullptr);
}

TEST_F(HintCatalogueTest, requirements_come_from_the_puzzles_lists_built_before_any_item_is_judged) {
  auto catalogue = Load<HintsDataAsset>("Assets/Hints/HintsDataAsset.json");
  // Initialize works on the shared assets, so the loads below see its results. The key can be
  // judged only after the drawer has built its item list, although the file puts the items before
  // the puzzles.
  catalogue->Initialize();
  EXPECT_TRUE(Load<PuzleDataAsset>("puzles/House.json")->HasRequirements());    // a sub-puzzle only
  EXPECT_TRUE(Load<PuzleDataAsset>("puzles/Drawer.json")->HasRequirements());   // an item
  EXPECT_FALSE(Load<PuzleDataAsset>("puzles/Empty.json")->HasRequirements());   // neither
  EXPECT_TRUE(Load<FakeItemAsset>("items/Key.json")->HasRequirements());        // listed by the drawer
  EXPECT_FALSE(Load<FakeItemAsset>("items/Knife.json")->HasRequirements());     // listed by no puzzle
}

TEST_F(HintCatalogueTest, the_source_loads_and_initializes_the_catalogue_at_its_default_path) {
  Data::Hints::HintsSource source(level.Assets());
  EXPECT_EQ(source.Data(), nullptr);
  source.Initialize();
  ASSERT_NE(source.Data(), nullptr);
  EXPECT_EQ(source.Data(), Load<HintsDataAsset>("Assets/Hints/HintsDataAsset.json").get());
  // The lists are empty after a plain load, so a size of 2 shows that the source also initialized
  // the catalogue.
  EXPECT_EQ(source.Data()->Items().size(), 2u);
  EXPECT_FALSE(log.Contains("No se ha encontrado el asset de Hints"));
}

TEST_F(HintCatalogueTest, the_source_says_so_when_nothing_usable_is_at_the_path_and_keeps_what_it_had) {
  Data::Hints::HintsSource source(level.Assets());
  source.Initialize("Assets/Hints/Missing");
  EXPECT_EQ(log.Count("No se ha encontrado el asset de Hints"), 1u);
  EXPECT_EQ(source.Data(), nullptr);

  source.Initialize();
  IHintsData* loaded = source.Data();
  // This path names an item file and the next one leads out of the level folder. Both calls fail,
  // which brings the message count from 1 to 3, and neither may clear the catalogue loaded before.
  source.Initialize("items/Knife");
  source.Initialize("../outside");
  EXPECT_EQ(log.Count("No se ha encontrado el asset de Hints"), 3u);
  EXPECT_EQ(source.Data(), loaded);
}

TEST_F(HintCatalogueTest, level_data_makes_the_mediator_with_its_record_service_and_catalogue) {
  Engine::PreferenceStore store = Engine::PreferenceStore::InMemory();
  // Installs the store for the static PlayerPrefs calls. It is declared after the store so that it
  // is destroyed first.
  Engine::PlayerPrefs::Scope installed(store);
  // The prefix is put before the record's name, which gives the key "lvl_HintsData" read at the
  // end.
  auto& saveLoad = Add<Data::SaveLoadService>("lvl_");
  Engine::DiContainer container{"Test"};
  container.Bind<Data::ISaveLoadService>().FromInstance(static_cast<Data::ISaveLoadService&>(saveLoad));
  container.Bind<Game::IGameRestarter>().FromInstance(std::make_shared<Testing::FakeGameRestarter>());
  container.Bind<Views::ICanvasRoot>().FromInstance(std::make_shared<Testing::FakeCanvasRoot>());
  container.Build();
  {
    // The scope covers both building and injection, so the components have their services before
    // the step below starts them.
    Engine::Runtime::ConstructionScope building(runtime);
    // "saveLoadService" refers to a component by the path of its object, here the mediator's own
    // object, while "source" is an asset path.
    level.BuildSceneFromString(scene, R"({"objects": [{"name": "Hints", "components": [
      {"type": "HintDataSaveLoadService"},
      {"type": "HintsMediator", "saveLoadService": {"path": "Hints"}, "source": "Assets/Hints/HintsDataAsset.json"}]}]})",
                               "hints.json");
    for (Engine::GameObject* root : scene.GetRootGameObjects()) container.InjectGameObject(*root);
  }
  Step();
  // A reference that could not be resolved would be logged with its field name, so neither name
  // may appear.
  EXPECT_FALSE(log.Contains("saveLoadService")) << log.Text();
  EXPECT_FALSE(log.Contains("source")) << log.Text();
  auto* mediator = At("Hints").GetComponent<Data::HintsMediator>();
  ASSERT_NE(mediator, nullptr);
  EXPECT_EQ(mediator->SaveLoad(), At("Hints").GetComponent<Data::HintDataSaveLoadService>());
  EXPECT_EQ(mediator->Source(), Load<HintsDataAsset>("Assets/Hints/HintsDataAsset.json").get());
  // rfind with position 0 matches only at the start of the text, so a result of 0 means the stored
  // record begins with the knife, the first item of the catalogue.
  EXPECT_EQ(Engine::PlayerPrefs::GetString("lvl_HintsData").rfind(R"({"Items":[{"itemName":"knife")", 0), 0u);
}

}  // namespace
}  // namespace Orvalis::Scriptables::Hints
