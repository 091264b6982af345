// The data assets of the core from level files: puzzles, enemies and their stats, the editor
// preferences and the small records.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data/ConfigurationProperty.h"
#include "core/editor/RampAsset.h"
#include "core/scriptables/CustomEditorPreferences.h"
#include "core/scriptables/EnemyDataAsset.h"
#include "core/scriptables/PuzleDataAsset.h"
#include "interaction/items/IItemData.h"
#include "interaction/items/ISpawnLocationData.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/reflection/Reflection.h"
#include "support/LevelSceneTest.h"

namespace Orvalis::Scriptables {

// Stand-ins for the item and spawn-location assets of the items subsystem.
class TestItemAsset final : public Engine::DataAsset, public Items::IItemData {
 public:
  // Filled from the "itemName" field of the JSON file, the one field this asset reads.
  std::string itemName;
  const std::string& Name() const override { return itemName; }
  const std::string& Description() const override { return none; }
  const std::string& Icon() const override { return none; }
  bool HasCheats() const override { return false; }
  bool HasRequirements() const override { return false; }
  void SetHasRequirements(bool) override {}
  std::int32_t StartItemAmount() const override { return 0; }
  bool DevMode() const override { return false; }
  void SetDevMode(bool) override {}
  const std::vector<Spawn::IItemSpawnLocationData*>& Locations() const override { return locations; }
  Engine::ObjectTemplate* Prefab() const override { return nullptr; }
  void Initialize() override {}
  void AddLocation() override {}
  void RemoveLocation(Spawn::IItemSpawnLocationData*) override {}
  // The other answers of the interface are fixed, so a test file needs no more than this field.
  static void Reflect(Engine::TypeBuilder<TestItemAsset>& t) { t.Field("itemName", &TestItemAsset::itemName); }

 private:
  // The getters return references, so the empty text and the empty list have to be members; a
  // temporary would be gone before the caller read it.
  std::string none;
  std::vector<Spawn::IItemSpawnLocationData*> locations;
};
// Makes the class name usable as "type" in the asset files that the fixture writes.
BRASK_REGISTER_ASSET(TestItemAsset);

// Has no fields of its own. Both texts come from the asset's own name, so a file holding just the
// type is enough.
class TestLocationAsset final : public Engine::DataAsset, public Spawn::ISpawnLocationData {
 public:
  const std::string& Icon() const override { return Name(); }
  const std::string& LocationName() const override { return Name(); }
  static void Reflect(Engine::TypeBuilder<TestLocationAsset>&) {}
};
BRASK_REGISTER_ASSET(TestLocationAsset);

namespace {

using Engine::DataAsset;
using Puzles::PuzleDataAsset;

// Writes the asset files that the tests share before any of them is loaded. The puzzles refer to
// items and locations by path, and Kitchen also carries a null location to show what becomes of an
// empty entry.
struct DataAssetsTest : Engine::Testing::LevelSceneTest {
  DataAssetsTest() {
    Write("items/Knife.json", R"({"type": "TestItemAsset", "itemName": "knife"})");
    Write("items/Key.json", R"({"type": "TestItemAsset", "itemName": "key"})");
    Write("locations/Hall.json", R"({"type": "TestLocationAsset"})");
    Write("puzles/Drawer.json", R"({"type": "PuzleDataAsset", "puzleName": "drawer", "items": ["items/Key.json"]})");
    Write("puzles/Kitchen.json", R"({"type": "PuzleDataAsset", "puzleName": "kitchen_puzle",
      "puzleDescription": "kitchen_dsc", "icon": "KitchenIcon", "hasCheats": true,
      "items": ["items/Knife.json", "items/Key.json"], "locations": ["locations/Hall.json", null]})");
  }
  // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one. The path is added to the message to tell which file failed.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    // Loading a path again while its asset is alive gives the same object, which the tests rely on
    // when they compare pointers.
    auto asset = level.Assets().Load<T>(path);
    EXPECT_TRUE(asset) << path;
    return asset;
  }
};

TEST_F(DataAssetsTest, a_puzzle_builds_its_lists_from_the_authored_assets_in_order_when_initialized) {
  auto kitchen = Load<PuzleDataAsset>("puzles/Kitchen.json");
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  const IAssetData& asset = *kitchen;
  EXPECT_EQ(asset.Name(), "kitchen_puzle");
  // An asset has two names: the interface gives the authored puzleName, while the DataAsset base
  // gives the file's name without folder and extension.
  EXPECT_EQ(static_cast<const DataAsset&>(*kitchen).Name(), "Kitchen");
  EXPECT_EQ(asset.Description(), "kitchen_dsc");
  EXPECT_EQ(asset.Icon(), "KitchenIcon");
  EXPECT_TRUE(asset.HasCheats());
  EXPECT_FALSE(asset.HasRequirements());
  // Loading fills just the authored references. The lists seen through the interface are built by
  // Initialize(), so a caller that reads them earlier finds them empty.
  EXPECT_TRUE(kitchen->Items().empty());  // not built yet
  EXPECT_TRUE(kitchen->Locations().empty());

  kitchen->Initialize();

  // These loads return the objects that the puzzle already refers to, so the pointers can be
  // compared directly and in the authored order.
  auto knife = Load<TestItemAsset>("items/Knife.json");
  auto key = Load<TestItemAsset>("items/Key.json");
  EXPECT_EQ(kitchen->Items(), (std::vector<Items::IItemData*>{knife.get(), key.get()}));
  EXPECT_TRUE(kitchen->Puzles().empty());
  // The null location keeps its place instead of being dropped, so positions in the list match the
  // file and callers have to expect null entries.
  EXPECT_EQ(kitchen->Locations(),
            (std::vector<Spawn::ISpawnLocationData*>{Load<TestLocationAsset>("locations/Hall.json").get(), nullptr}));
}

TEST_F(DataAssetsTest, a_sub_puzzle_has_no_built_lists_until_it_is_initialized_itself) {
  Write("puzles/House.json", R"({"type": "PuzleDataAsset", "puzleName": "house", "puzles": ["puzles/Drawer.json"]})");
  auto house = Load<PuzleDataAsset>("puzles/House.json");
  auto drawer = Load<PuzleDataAsset>("puzles/Drawer.json");

  // Lists the sub-puzzle but does not initialize it. Whoever needs the drawer's items has to call
  // Initialize() on the drawer as well.
  house->Initialize();
  ASSERT_EQ(house->Puzles(), (std::vector<Puzles::IPuzleData*>{drawer.get()}));
  EXPECT_EQ(house->Puzles()[0]->Name(), "drawer");
  EXPECT_TRUE(drawer->Items().empty());

  drawer->Initialize();
  EXPECT_EQ(drawer->Items(), (std::vector<Items::IItemData*>{Load<TestItemAsset>("items/Key.json").get()}));
}

TEST_F(DataAssetsTest, a_puzzle_entry_of_the_wrong_kind_is_reported_and_counts_as_empty) {
  // The first entry is a valid asset of another kind, the second a real item.
  Write("puzles/Odd.json", R"({"type": "PuzleDataAsset", "items": ["locations/Hall.json", "items/Key.json"]})");
  auto odd = Load<PuzleDataAsset>("puzles/Odd.json");

  odd->Initialize();

  EXPECT_TRUE(log.Contains("PuzleDataAsset 'Odd': 'items[0]' is a TestLocationAsset asset, not an item")) << log.Text();
  // The wrong entry becomes null in its place, so the key stays at index 1 and the index in the
  // message agrees with the list.
  ASSERT_EQ(odd->Items().size(), 2u);
  EXPECT_EQ(odd->Items()[0], nullptr);
  EXPECT_EQ(odd->Items()[1]->Name(), "key");
}

// Covers the ways to give stats: a path to a shared file, a record written inline, and none at
// all.
TEST_F(DataAssetsTest, an_enemy_asset_takes_its_stats_from_shared_files_or_inline_records) {
  Write("enemies/GuardEasy.json", R"({"type": "EnemyStatsData", "speed": 1.5, "runSpeed": 3, "crouchSlowSpeed": 0.5,
    "crouchFastSpeed": 1, "hearNoiseDistance": 8, "changeLocationDuration": 20, "canCrouch": true,
    "dizzyDuration": 4, "deadDuration": 30, "seeAngle": 60})");
  Write("enemies/Guard.json", R"({"type": "EnemyDataAsset", "enemyName": "Guard", "stats": [
    {"difficultyMode": "Easy", "stats": "enemies/GuardEasy.json"},
    {"difficultyMode": "Hard", "stats": {"speed": 2.5, "seeAngle": 90}},
    {"difficultyMode": "Medium"}]})");
  // The difficulty is given as a number here and by name in the guard's file; the empty log below
  // shows that both forms are accepted.
  Write("enemies/Cook.json", R"({"type": "EnemyDataAsset", "enemyName": "Cook",
    "stats": [{"difficultyMode": 1, "stats": "enemies/GuardEasy.json"}]})");

  auto guard = Load<Game::IA::EnemyDataAsset>("enemies/Guard.json");
  auto cook = Load<Game::IA::EnemyDataAsset>("enemies/Cook.json");

  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  const Game::IA::IEnemyAsset& asset = *guard;
  EXPECT_EQ(asset.EnemyName(), "Guard");
  ASSERT_EQ(asset.Stats().size(), 3u);
  // A reference into the record shared with the cook, not a copy, so the change made at the end of
  // the test shows through it.
  const auto& easy = *asset.Stats()[0].stats;
  EXPECT_EQ(asset.Stats()[0].difficultyMode, Data::DifficultyMode::Easy);
  EXPECT_EQ(easy.Speed(), 1.5f);
  EXPECT_EQ(easy.RunSpeed(), 3.0f);
  EXPECT_EQ(easy.CrouchSlowSpeed(), 0.5f);
  EXPECT_EQ(easy.CrouchFastSpeed(), 1.0f);
  EXPECT_EQ(easy.SeeAngle(), 60.0f);
  EXPECT_EQ(easy.HearNoiseDistance(), 8.0f);
  EXPECT_EQ(easy.ChangeLocationDuration(), 20.0f);
  EXPECT_TRUE(easy.CanCrouch());
  EXPECT_EQ(easy.DizzyDuration(), 4.0f);
  EXPECT_EQ(easy.DeadDuration(), 30.0f);
  EXPECT_EQ(asset.Stats()[1].difficultyMode, Data::DifficultyMode::Hard);
  EXPECT_EQ(asset.Stats()[1].stats->Speed(), 2.5f);
  EXPECT_EQ(asset.Stats()[1].stats->SeeAngle(), 90.0f);
  // Fields that an inline record leaves out are 0; they are not taken from the entry before it.
  EXPECT_EQ(asset.Stats()[1].stats->RunSpeed(), 0.0f);
  // An entry without stats is still listed with its difficulty, so a reader of the list has to
  // check the pointer.
  EXPECT_EQ(asset.Stats()[2].stats, nullptr);

  // One file, one record: a value written through one enemy is what the other sees.
  ASSERT_EQ(cook->Stats()[0].stats, asset.Stats()[0].stats);
  // Changes the angle from 60 to 75 through the cook. Code that adjusts one enemy's stats at run
  // time therefore changes them for each enemy that names the same file.
  cook->Stats()[0].stats->SetSeeAngle(75);
  EXPECT_EQ(easy.SeeAngle(), 75.0f);
}

TEST_F(DataAssetsTest, a_stats_entry_that_is_not_enemy_stats_is_reported_and_left_empty) {
  // Each entry has a different mistake: an asset of the wrong type, an unknown difficulty name and
  // an unknown field.
  Write("enemies/Odd.json", R"({"type": "EnemyDataAsset", "stats": [
    {"difficultyMode": "Easy", "stats": "items/Key.json"}, {"difficultyMode": "Expert"}, {"mode": 1}]})");

  auto odd = Load<Game::IA::EnemyDataAsset>("enemies/Odd.json");

  EXPECT_TRUE(log.Contains("field 'stats[0].stats'")) << log.Text();
  EXPECT_TRUE(log.Contains("field 'stats[1].difficultyMode'")) << log.Text();
  EXPECT_TRUE(log.Contains("unknown field 'mode'")) << log.Text();
  // A mistake is reported with its field and does not remove the entry or stop the reading, so all
  // three remain.
  ASSERT_EQ(odd->Stats().size(), 3u);
  EXPECT_EQ(odd->Stats()[0].stats, nullptr);
  // With its name not recognised, the difficulty of this entry reads as Ghost.
  EXPECT_EQ(odd->Stats()[1].difficultyMode, Data::DifficultyMode::Ghost);
}

TEST_F(DataAssetsTest, the_editor_assets_and_records_load_with_their_defaults) {
  Write("editor/Prefs.json", R"({"type": "CustomEditorPreferences", "active": true, "useCustomStartPosition": true,
    "sceneName": "Vault", "playerStartPosition": [1, 2, 3], "playerStartEulerAngles": [0, 90, 0]})");
  // Nothing but the type is given, so the ramp values checked below are the asset's defaults.
  Write("editor/Ramp.json", R"({"type": "RampAsset"})");

  auto prefs = Load<CustomEditorPreferences>("editor/Prefs.json");
  auto ramp = Load<Editor::RampAsset>("editor/Ramp.json");
  // This record is not an asset with a file of its own, so it is read straight from parsed JSON
  // through its field codec.
  Data::ConfigurationProperty property;
  Engine::ReadContext context;
  ASSERT_TRUE(Engine::FieldCodec<Data::ConfigurationProperty>::Read(
      nlohmann::json::parse(R"({"propertyName": "MaxLifes", "propertyValue": "5"})"), property, context));

  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  const IEditorPreferences& editor = *prefs;
  EXPECT_TRUE(editor.Active());
  // The JSON field is called useCustomStartPosition, while the interface offers the same value
  // under this name.
  EXPECT_TRUE(editor.UseCustomSpawnPosition());
  EXPECT_EQ(editor.PlayerStartPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(editor.PlayerStartEulerAngles(), glm::vec3(0, 90, 0));
  EXPECT_EQ(prefs->SceneName(), "Vault");
  EXPECT_EQ(ramp->Size(), 16);
  EXPECT_FALSE(ramp->Up());
  EXPECT_TRUE(ramp->OverwriteExisting());
  EXPECT_EQ(ramp->Gradient().Evaluate(0.5f), Engine::Color::White());
  EXPECT_EQ(property.PropertyName(), "MaxLifes");
  // The value stays text, even when it looks like a number.
  EXPECT_EQ(property.propertyValue, "5");
}

}  // namespace
}  // namespace Orvalis::Scriptables
