/*
 * Checks that settings saved under a prefix reach the preference store and read back through the
 * matching loader. The service is a component that builds a saver and a loader from its prefix,
 * and some tests make those two directly instead. Both work through whichever store is currently
 * installed, so a test can swap the store underneath them and compare their view with the raw
 * keys.
 */
#include "core/data/SaveLoadService.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/data/LoadService.h"
#include "core/data/SaveService.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Orvalis::Data {
namespace {

using Engine::PlayerPrefs;
using Engine::PreferenceStore;

// Every test writes to a real store file and reads it back after closing and reopening it.
struct SaveLoadServiceTest : Engine::Testing::SceneTest {
  // Destruction runs in reverse order: the installed scope goes first, then the store it refers
  // to, then the folder holding the store's file. Keep the members in this order.
  Engine::Testing::TempFolder folder;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.Path());
  std::optional<PlayerPrefs::Scope> installed{std::in_place, *store};

  // The scope is released before the store it refers to, and the old store is gone before the new
  // one opens the same folder, so later reads can only find what reached the disk. Savers and
  // loaders made earlier stay usable.
  void Reopen() {
    installed.reset();
    store.reset();
    store = std::make_unique<PreferenceStore>(folder.Path());
    installed.emplace(*store);
  }
};

TEST_F(SaveLoadServiceTest, its_parts_are_made_with_a_log_line_when_its_object_is_created) {
  SaveLoadService* service = nullptr;
  {
    // While this scope is open the component exists but its creation step is held back, so both
    // parts are still null. The step runs when the scope closes.
    Engine::Runtime::ConstructionScope building(runtime);
    service = &Add<SaveLoadService>("game_");
    EXPECT_EQ(service->LoadService(), nullptr);
    EXPECT_EQ(service->SaveService(), nullptr);
    EXPECT_FALSE(log.Contains("Init SaveLoad Service"));
  }
  EXPECT_EQ(log.Count("Init SaveLoad Service"), 1u);
  ASSERT_NE(service->LoadService(), nullptr);
  ASSERT_NE(service->SaveService(), nullptr);
}

TEST_F(SaveLoadServiceTest, level_data_makes_it_by_name_with_its_prefix) {
  const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("SaveLoadService");
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->kind, Engine::TypeKind::Component);
  const Engine::FieldInfo* field = type->FindField("prefix");
  ASSERT_NE(field, nullptr);
  std::unique_ptr<Engine::Component> component = type->createComponent();
  Engine::ReadContext context;
  // The prefix is filled in before the component joins an object, because joining creates the
  // parts and they need the prefix by then.
  ASSERT_TRUE(field->read(type->FieldsOf(*component), "lvl_", context));

  auto& service = static_cast<SaveLoadService&>(Create("Service").AddComponent(std::move(component)));
  service.SaveService()->SaveIntProperty("Quality", 1);
  // The default of -1 tells a missing key apart from a stored value.
  EXPECT_EQ(PlayerPrefs::GetInt("lvl_Quality", -1), 1);
}

TEST_F(SaveLoadServiceTest, a_key_is_the_prefix_followed_directly_by_the_name) {
  auto& service = Add<SaveLoadService>("game_");
  service.SaveService()->SaveIntProperty("Quality", 2);
  Reopen();

  EXPECT_TRUE(service.LoadService()->HasKey("Quality"));
  // The loader adds its prefix again, so this looks for "game_game_Quality".
  EXPECT_FALSE(service.LoadService()->HasKey("game_Quality"));
  EXPECT_EQ(PlayerPrefs::GetInt("game_Quality", -1), 2);
  EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));

  LoadService unprefixed("");
  EXPECT_TRUE(unprefixed.HasKey("game_Quality"));
  EXPECT_FALSE(unprefixed.HasKey("Quality"));
}

TEST_F(SaveLoadServiceTest, texts_integers_and_floats_read_back_after_a_reopen_and_delete_removes_only_its_key) {
  SaveService save("p.");
  save.SaveStringProperty("Name", "Ana María");
  save.SaveIntProperty("Language", -7);
  save.SaveFloatProperty("Music", 0.3f);
  PlayerPrefs::SetFloat("Music", 9.0f);  // the same name without the prefix
  Reopen();

  LoadService load("p.");
  EXPECT_EQ(load.LoadStringProperty("Name"), "Ana María");
  EXPECT_EQ(load.LoadIntProperty("Language"), -7);
  // Exact comparison is intended: the float must survive the file without any rounding.
  EXPECT_EQ(load.LoadFloatProperty("Music"), 0.3f);

  load.DeleteKey("Music");
  // Reopening again shows that the deletion itself was written to disk, not just applied in
  // memory.
  Reopen();
  EXPECT_FALSE(load.HasKey("Music"));
  EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 9.0f);
}

TEST_F(SaveLoadServiceTest, missing_keys_read_as_zero_empty_text_or_false) {
  LoadService load("p.");
  EXPECT_FALSE(load.HasKey("Nothing"));
  EXPECT_EQ(load.LoadIntProperty("Nothing"), 0);
  EXPECT_EQ(load.LoadFloatProperty("Nothing"), 0.0f);
  const std::string text = load.LoadStringProperty("Nothing");
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(load.LoadBoolProperty("Nothing"));
}

TEST_F(SaveLoadServiceTest, booleans_are_stored_as_1_and_0_and_only_1_reads_as_true) {
  SaveService save("p.");
  save.SaveBoolProperty("On", true);
  save.SaveBoolProperty("Off", false);
  // These values go in under their full keys because the saver writes only 1 or 0 for a boolean. 2
  // and -1 rule out a reading where any nonzero value is true, and 1.0 shows that a stored float
  // does not count as the integer 1.
  PlayerPrefs::SetInt("p.Two", 2);
  PlayerPrefs::SetInt("p.MinusOne", -1);
  PlayerPrefs::SetFloat("p.FloatOne", 1.0f);
  Reopen();

  EXPECT_EQ(PlayerPrefs::GetInt("p.On", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("p.Off", -1), 0);
  LoadService load("p.");
  EXPECT_TRUE(load.LoadBoolProperty("On"));
  EXPECT_FALSE(load.LoadBoolProperty("Off"));
  EXPECT_FALSE(load.LoadBoolProperty("Two"));
  EXPECT_FALSE(load.LoadBoolProperty("MinusOne"));
  EXPECT_FALSE(load.LoadBoolProperty("FloatOne"));
  EXPECT_FALSE(load.LoadBoolProperty("Missing"));
}

}  // namespace
}  // namespace Orvalis::Data
