// The hint progress record against a real preference store file: the first record, reading it
// back, the per-game relock, unreadable texts, and the completed test of the hints screen's entries.
#include "core/data/HintDataSaveLoadService.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ServiceDoubles.h"
#include "core/data/SaveLoadService.h"
#include "core/scriptables/hints/HintsDataAsset.h"
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Orvalis::Data {
namespace {

using Engine::PlayerPrefs;
using Engine::PreferenceStore;
using Scriptables::Hints::HintsDataAsset;
using Testing::FakeGameRestarter;
using Testing::FakeItemAsset;
using Testing::FakePuzleAsset;

// The tests compare whole stored texts, so the order of the flags and the missing spaces are part
// of the expectation. This piece ends in a comma because more flags follow; NoHelp closes the list
// and has none.
constexpr const char* Locked = R"("dscUnlocked":false,"locUnlocked":false,)";
constexpr const char* NoHelp = R"("cheaterUnlocked":false,"radar1Unlocked":false,"radar2Unlocked":false)";

// For example, ItemJson("key", flags) gives {"itemName":"key","info":{flags}}. The flags are
// pasted in as they are, so they must already be valid JSON members.
std::string ItemJson(const std::string& name, const std::string& flags) {
  return R"({"itemName":")" + name + R"(","info":{)" + flags + "}}";
}
std::string PuzleJson(const std::string& name, const std::string& flags) {
  return R"({"puzleName":")" + name + R"(","info":{)" + flags + "}}";
}
// Items and puzzles differ in the third flag: an item tracks its linked puzzles, a puzzle its
// linked items. The std::string is needed because two character pointers cannot be joined with +.
const std::string LockedItem = std::string(Locked) + R"("pzlsUnlocked":false,)" + NoHelp;
const std::string LockedPuzle = std::string(Locked) + R"("itemsUnlocked":false,)" + NoHelp;

// A catalogue of two items (knife, key) and one puzzle (drawer) that needs the key.
struct HintCatalogue {
  std::shared_ptr<FakeItemAsset> knife = std::make_shared<FakeItemAsset>("knife");
  std::shared_ptr<FakeItemAsset> key = std::make_shared<FakeItemAsset>("key");
  std::shared_ptr<FakePuzleAsset> drawer = std::make_shared<FakePuzleAsset>("drawer");
  std::shared_ptr<HintsDataAsset> asset = std::make_shared<HintsDataAsset>();

  HintCatalogue() {
    // The drawer holds a plain pointer, so the key must stay alive as a member here. It is set
    // before Initialize, which works out the requirements of both assets.
    drawer->needsItems = {key.get()};
    // Adds the knife first, and this order comes back in the stored record.
    for (const auto& item : {knife, key}) asset->ItemRecords().emplace_back().itemData = item;
    asset->PuzleRecords().emplace_back().puzleData = drawer;
    asset->Initialize();
  }
};

struct HintProgressRecordTest : Engine::Testing::SceneTest {
  // The order of these members matters: the store uses the folder and the scope uses the store,
  // and they are destroyed in reverse.
  Engine::Testing::TempFolder folder;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.Path());
  // Optional, so that Reopen can remove the scope and install one for a new store.
  std::optional<PlayerPrefs::Scope> installed{std::in_place, *store};
  SaveLoadService& saveLoad = Add<SaveLoadService>("game_");
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  HintCatalogue catalogue;
  Engine::DiContainer container{"Test"};

  HintProgressRecordTest() {
    container.Bind<ISaveLoadService>().FromInstance(static_cast<ISaveLoadService&>(saveLoad));
    container.Bind<Game::IGameRestarter>().FromInstance(std::shared_ptr<Game::IGameRestarter>(restarter));
    container.Build();
  }

  // Closes the store and opens another on the same folder, so what is read afterwards comes from
  // the file and not from memory. The scope goes before the store it refers to, and the new scope
  // is installed last.
  void Reopen() {
    installed.reset();
    store.reset();
    store = std::make_unique<PreferenceStore>(folder.Path());
    installed.emplace(*store);
  }

  // A started service, initialized with the catalogue and loaded, as the hints mediator does.
  HintDataSaveLoadService& Started(Engine::DiContainer& services) {
    HintDataSaveLoadService* service = nullptr;
    {
      // Injection has to happen inside the scope, before the step starts the service. Init comes
      // before Load because Load needs the catalogue to build a fresh record when there is no
      // readable one.
      Engine::Runtime::ConstructionScope building(runtime);
      service = &Add<HintDataSaveLoadService>();
      services.Inject(*service);
    }
    Step();
    service->Init(catalogue.asset.get());
    service->Load();
    return *service;
  }
  HintDataSaveLoadService& Started() { return Started(container); }

  // The key is the "game_" prefix of the save service followed by the record's name.
  static std::string Stored() { return PlayerPrefs::GetString("game_HintsData"); }
  // The entry must not be null, which GetItem does return when there is no record. An entry of the
  // other kind makes the reference cast throw, and the test fails.
  static HintSaveItemData& ItemOf(IHintSaveBaseData* entry) { return dynamic_cast<HintSaveItemData&>(*entry); }
  static HintSavePuzleData& PuzleOf(IHintSaveBaseData* entry) { return dynamic_cast<HintSavePuzleData&>(*entry); }
};

TEST_F(HintProgressRecordTest, the_first_start_stores_every_catalogue_element_locked_in_catalogue_order) {
  HintDataSaveLoadService& service = Started();
  // Reopened before reading, so the comparison proves that the first record reached the file
  // without a call to Save.
  Reopen();
  EXPECT_EQ(Stored(), R"({"Items":[)" + ItemJson("knife", LockedItem) + "," + ItemJson("key", LockedItem) +
                          R"(],"Puzles":[)" + PuzleJson("drawer", LockedPuzle) + "]}");
  ASSERT_NE(service.CurrentData(), nullptr);
  EXPECT_EQ(service.CurrentData()->Items.size(), 2u);
  EXPECT_EQ(service.CurrentData()->Puzles.size(), 1u);
}

TEST_F(HintProgressRecordTest, a_stored_record_reads_back_and_the_next_game_locks_solve_it_and_radars_again) {
  Started();
  Reopen();
  // A mix of set and cleared flags, so that a flag lost, swapped or reset in reading shows up. The
  // key has two lasting flags and all three help flags set; the drawer has two lasting flags and
  // the first radar.
  const std::string stored =
      R"({"Items":[)" + ItemJson("knife", LockedItem) + "," +
      ItemJson("key",
               R"("dscUnlocked":true,"locUnlocked":false,"pzlsUnlocked":true,"cheaterUnlocked":true,"radar1Unlocked":true,"radar2Unlocked":true)") +
      R"(],"Puzles":[)" +
      PuzleJson("drawer",
                R"("dscUnlocked":false,"locUnlocked":true,"itemsUnlocked":true,"cheaterUnlocked":false,"radar1Unlocked":true,"radar2Unlocked":false)") +
      "]}";
  PlayerPrefs::SetString("game_HintsData", stored);
  Reopen();

  HintDataSaveLoadService& service = Started();
  EXPECT_EQ(Stored(), stored);  // read, not rewritten
  // This reference is kept across the start of the game and read again at the end, so the relock
  // has to change the entries in place rather than replace them.
  HintSaveItemData& key = ItemOf(service.GetItem(catalogue.key.get()));
  EXPECT_TRUE(key.info.dscUnlocked);
  EXPECT_TRUE(key.info.radar1Unlocked);
  service.Save();
  EXPECT_EQ(Stored(), stored);  // written back the same

  // The relock is stored without a call to Save. The key's six flags go from true, false, true,
  // true, true, true to true, false, true, false, false, false: the first three stay and the last
  // three are cleared.
  restarter->StartGame();
  Reopen();
  EXPECT_EQ(Stored(), R"({"Items":[)" + ItemJson("knife", LockedItem) + "," +
                          ItemJson("key", std::string(R"("dscUnlocked":true,"locUnlocked":false,"pzlsUnlocked":true,)") +
                                              NoHelp) +
                          R"(],"Puzles":[)" +
                          PuzleJson("drawer", std::string(R"("dscUnlocked":false,"locUnlocked":true,"itemsUnlocked":true,)") +
                                                  NoHelp) +
                          "]}");
  EXPECT_TRUE(key.info.dscUnlocked);
  EXPECT_FALSE(key.info.radar1Unlocked);
}

TEST_F(HintProgressRecordTest, a_record_for_an_element_not_yet_listed_is_appended_and_stored_with_the_next_save) {
  HintDataSaveLoadService& service = Started();
  const std::string before = Stored();
  // An item that is not in the catalogue, so the lookup has to make a record for it.
  FakeItemAsset torch("torch");
  HintSaveItemData& added = ItemOf(service.GetItem(&torch));
  EXPECT_EQ(added.itemName, "torch");
  // The second lookup must find the entry just made and not append another.
  EXPECT_EQ(service.GetItem(&torch), &added);
  // The new entry exists in memory only; looking up an element does not write.
  EXPECT_EQ(Stored(), before);

  // Unlocking a description saves by itself and writes the whole record, so the torch goes into
  // the text as well, after the catalogue's items.
  service.UnlockItemDescription(catalogue.knife.get());
  EXPECT_EQ(Stored(), R"({"Items":[)" +
                          ItemJson("knife", std::string(R"("dscUnlocked":true,"locUnlocked":false,"pzlsUnlocked":false,)") +
                                                NoHelp) +
                          "," + ItemJson("key", LockedItem) + "," + ItemJson("torch", LockedItem) + R"(],"Puzles":[)" +
                          PuzleJson("drawer", LockedPuzle) + "]}");
  service.UnlockPuzleDescription(catalogue.drawer.get());
  EXPECT_TRUE(PuzleOf(service.GetPuzle(catalogue.drawer.get())).info.dscUnlocked);
  // The puzzle's unlock has to save by itself too, which the reopened store shows.
  Reopen();
  EXPECT_NE(Stored().find(R"({"puzleName":"drawer","info":{"dscUnlocked":true,)"), std::string::npos) << Stored();
}

TEST_F(HintProgressRecordTest, a_record_of_an_element_left_out_of_the_catalogue_stays) {
  // The lamp is unknown to the catalogue, and the catalogue's own elements are missing from this
  // text. A readable record is taken as it is: the lamp is not dropped, and loading and saving do
  // not add the knife, the key or the drawer.
  PlayerPrefs::SetString("game_HintsData", R"({"Items":[)" + ItemJson("lamp", LockedItem) + R"(],"Puzles":[]})");
  HintDataSaveLoadService& service = Started();
  service.Save();
  EXPECT_EQ(Stored(), R"({"Items":[)" + ItemJson("lamp", LockedItem) + R"(],"Puzles":[]})");
}

// Reuses the record fixture and runs its test once for every text listed below.
class HintUnreadableRecordTest : public HintProgressRecordTest, public testing::WithParamInterface<const char*> {};

TEST_P(HintUnreadableRecordTest, is_replaced_by_a_fresh_record_from_the_catalogue) {
  PlayerPrefs::SetString("game_HintsData", GetParam());
  // Sends the text through the file first, so the service meets it as it would after a restart.
  Reopen();
  HintDataSaveLoadService& service = Started();
  Reopen();
  EXPECT_EQ(Stored(), R"({"Items":[)" + ItemJson("knife", LockedItem) + "," + ItemJson("key", LockedItem) +
                          R"(],"Puzles":[)" + PuzleJson("drawer", LockedPuzle) + "]}");
  ASSERT_NE(service.CurrentData(), nullptr);
  EXPECT_EQ(service.CurrentData()->Items.size(), 2u);
}
// The texts cover JSON that breaks off, valid JSON that is not an object, an object lacking one of
// the two lists, and a list of the wrong type. Both lists must be present as arrays for a record
// to be kept.
INSTANTIATE_TEST_SUITE_P(Texts, HintUnreadableRecordTest,
                         testing::Values("", "{\"Items\":[", "null", "[]", "42", R"({"Items":[]})", R"({"Puzles":[]})",
                                         R"({"Items":[],"Puzles":{}})"));

TEST_F(HintProgressRecordTest, without_a_restarter_it_says_so_and_a_start_of_game_changes_nothing) {
  // Binds the save service but no restarter, which the record service has to get along without.
  Engine::DiContainer bare{"Bare"};
  bare.Bind<ISaveLoadService>().FromInstance(static_cast<ISaveLoadService&>(saveLoad));
  bare.Build();
  HintDataSaveLoadService& service = Started(bare);
  EXPECT_TRUE(log.Contains("Game restarter is NULL"));
  // Set directly in the record. The service could not subscribe to a restarter, so the start of
  // the game below must leave this flag set.
  ItemOf(service.GetItem(catalogue.key.get())).info.radar1Unlocked = true;
  restarter->StartGame();
  EXPECT_TRUE(ItemOf(service.GetItem(catalogue.key.get())).info.radar1Unlocked);
}

TEST_F(HintProgressRecordTest, without_a_catalogue_nothing_is_made_and_nothing_is_written) {
  // An unreadable text with no catalogue to replace it from: Load removes the key instead of
  // leaving the text there.
  PlayerPrefs::SetString("game_HintsData", "garbage");
  HintDataSaveLoadService* service = nullptr;
  {
    // Repeats the steps of Started, which cannot be used here because it passes the catalogue to
    // Init.
    Engine::Runtime::ConstructionScope building(runtime);
    service = &Add<HintDataSaveLoadService>();
    container.Inject(*service);
  }
  Step();
  service->Init(nullptr);
  service->Load();
  EXPECT_EQ(service->CurrentData(), nullptr);
  EXPECT_FALSE(PlayerPrefs::HasKey("game_HintsData"));
  // With no record, neither the relock nor a save may fail or write an empty one.
  restarter->StartGame();
  service->Save();
  EXPECT_FALSE(PlayerPrefs::HasKey("game_HintsData"));
  EXPECT_EQ(service->GetItem(catalogue.key.get()), nullptr);
}

// The completed test of the hints screen's entries.
struct HintCompletedTest : HintProgressRecordTest {
  // These members are initialized in order after the base fixture is complete, so the container is
  // built and the record loaded before the entries are made.
  HintDataSaveLoadService& service = Started();
  Views::HintItemView& knifeEntry = Entry<Views::HintItemView>(catalogue.asset->Items()[0]);
  Views::HintItemView& keyEntry = Entry<Views::HintItemView>(catalogue.asset->Items()[1]);
  Views::HintPuzleView& drawerEntry = Entry<Views::HintPuzleView>(catalogue.asset->Puzles()[0]);

  // Pairs a view type with a record without checking that they match, which the last test uses to
  // make a mismatched entry.
  template <class V>
  V& Entry(Data::Hints::IHintData* record) {
    V& view = Add<V>();
    view.SetData(record);
    return view;
  }
  // Returns a reference into the live record, so setting a flag through it changes what
  // IsCompleted sees without storing anything.
  HintSaveItemInfo& Item(FakeItemAsset& item) { return ItemOf(service.GetItem(&item)).info; }
  HintSavePuzleInfo& Puzle(FakePuzleAsset& puzle) { return PuzleOf(service.GetPuzle(&puzle)).info; }
};

TEST_F(HintCompletedTest, an_item_needs_description_and_locations_and_its_linked_puzzles_only_when_a_puzzle_needs_it) {
  // The two items stand for the two cases: no puzzle needs the knife, so two flags complete it,
  // while the drawer needs the key, so its linked puzzles count as a third.
  ASSERT_FALSE(catalogue.knife->HasRequirements());
  ASSERT_TRUE(catalogue.key->HasRequirements());
  EXPECT_FALSE(service.IsCompleted(&knifeEntry));
  Item(*catalogue.knife).dscUnlocked = true;
  EXPECT_FALSE(service.IsCompleted(&knifeEntry));
  Item(*catalogue.knife).locUnlocked = true;
  EXPECT_TRUE(service.IsCompleted(&knifeEntry));

  Item(*catalogue.key).dscUnlocked = true;
  Item(*catalogue.key).locUnlocked = true;
  EXPECT_FALSE(service.IsCompleted(&keyEntry));
  Item(*catalogue.key).pzlsUnlocked = true;
  EXPECT_TRUE(service.IsCompleted(&keyEntry));
  // The linked puzzles come on top of the locations and do not replace them.
  Item(*catalogue.key).locUnlocked = false;
  EXPECT_FALSE(service.IsCompleted(&keyEntry));
}

TEST_F(HintCompletedTest, a_puzzle_needs_its_linked_items_only_when_it_has_requirements) {
  ASSERT_TRUE(catalogue.drawer->HasRequirements());
  Puzle(*catalogue.drawer).dscUnlocked = true;
  Puzle(*catalogue.drawer).locUnlocked = true;
  EXPECT_FALSE(service.IsCompleted(&drawerEntry));
  Puzle(*catalogue.drawer).itemsUnlocked = true;
  EXPECT_TRUE(service.IsCompleted(&drawerEntry));

  // With its items cleared and the catalogue initialized again, the drawer has no requirements, so
  // it is complete although itemsUnlocked is false. The entry still holds the record it was given
  // before, so Initialize must keep that record usable.
  catalogue.drawer->needsItems.clear();
  catalogue.asset->Initialize();
  Puzle(*catalogue.drawer).itemsUnlocked = false;
  EXPECT_TRUE(service.IsCompleted(&drawerEntry));
}

TEST_F(HintCompletedTest, no_entry_another_kind_of_entry_or_a_record_of_the_wrong_kind_is_not_completed) {
  // Completes the knife first, so that the refusals below come from the entry and not from missing
  // flags.
  Item(*catalogue.knife).dscUnlocked = true;
  Item(*catalogue.knife).locUnlocked = true;
  EXPECT_FALSE(service.IsCompleted(nullptr));
  // An entry of the general kind, neither item nor puzzle, is refused without a message.
  auto& plain = Entry<Views::HintSelectableView>(catalogue.asset->Items()[0]);
  EXPECT_FALSE(service.IsCompleted(&plain));
  EXPECT_FALSE(log.Contains("hint record"));

  // A puzzle entry holding an item's record is a wiring mistake, so it is refused and also logged.
  auto& wrong = Entry<Views::HintPuzleView>(catalogue.asset->Items()[0]);
  EXPECT_FALSE(service.IsCompleted(&wrong));
  EXPECT_TRUE(log.Contains("a puzzle entry without a puzzle hint record")) << log.Text();
}

}  // namespace
}  // namespace Orvalis::Data
