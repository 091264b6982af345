// A level that uses the files of a level folder beside it: paths name the level's own file first,
// then the shared folder's; the localization tables gather both; unusable names are refused.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "LevelTestTypes.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"
#include "platform/core/LayerMask.h"
#include "platform/level/LevelLoader.h"
#include "platform/localization/LocalizationTables.h"

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

// Two level folders side by side: "episode" names "common" as shared.
struct SharedFolderTest : SceneTest {
  TempFolder root;
  ~SharedFolderTest() override { LayerMask::ResetNames(); }

  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((root.Path() / relative).parent_path());
    std::ofstream(root.Path() / relative, std::ios::binary) << text;
  }
  fs::path Episode() const { return root.Path() / "episode"; }
};

TEST_F(SharedFolderTest, a_path_names_the_levels_own_file_and_else_the_shared_folders) {
  Write("episode/level.json", R"({"name": "Episode", "shared": ["common"],
                                  "scenes": [{"file": "scenes/Game.json"}]})");
  Write("episode/scenes/Game.json", R"({"objects": [{"template": "prefabs/Sink.json", "name": "Sink"}]})");
  // The template lives in the shared folder only; of its two assets the level has its own
  // version of one, which wins even though the shared template names it.
  Write("common/prefabs/Sink.json", R"({"components": [{"type": "KitchenSink",
      "asset": "assets/Mine.json", "prefab": "prefabs/Part.json"}]})");
  Write("common/prefabs/Part.json", R"({"name": "Part"})");
  Write("common/assets/Mine.json", R"({"type": "ProbeAsset", "title": "common", "next": "assets/Next.json"})");
  Write("episode/assets/Mine.json", R"({"type": "ProbeAsset", "title": "episode", "next": "assets/Next.json"})");
  Write("common/assets/Next.json", R"({"type": "ProbeAsset", "title": "shared only"})");

  LevelLoader level = LevelLoader::Open(Episode());
  ASSERT_EQ(level.Context().Folders().size(), 2u);
  EXPECT_EQ(level.Context().RootOf("assets/Mine.json"), Episode());
  EXPECT_TRUE(fs::equivalent(level.Context().RootOf("assets/Next.json"), root.Path() / "common"));
  runtime.LoadScene(0);
  Step();
  const Scene* scene = runtime.GetSceneByName("Game");
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->GetRootGameObjects().size(), 1u);
  auto* sink = scene->GetRootGameObjects()[0]->GetComponent<KitchenSink>();
  ASSERT_NE(sink, nullptr);
  ASSERT_NE(sink->asset, nullptr);
  EXPECT_EQ(sink->asset->title, "episode");
  ASSERT_NE(sink->asset->next, nullptr);
  EXPECT_EQ(sink->asset->next->title, "shared only");
  EXPECT_NE(sink->prefab, nullptr);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();

  // A file neither folder holds is reported as the level's own.
  EXPECT_EQ(level.Context().FileOf("assets/None.json"), Episode() / "assets/None.json");
}

TEST_F(SharedFolderTest, the_languages_are_the_levels_and_each_table_gathers_both_folders_texts) {
  Write("episode/level.json", R"({"name": "Episode", "shared": ["common"]})");
  Write("episode/localization/languages.json", R"({"languages": [{"name": "English", "code": "en"}]})");
  Write("episode/localization/en.json", R"({"title": "The Episode"})");
  Write("common/localization/languages.json",
        R"({"languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"}]})");
  Write("common/localization/en.json", R"({"title": "Common", "menu_play": "Play"})");
  Write("common/localization/es.json", R"({"menu_play": "Jugar"})");

  LevelLoader level = LevelLoader::Open(Episode());
  LocalizationTables tables;
  tables.LoadFolders(level.Context().Folders());
  ASSERT_EQ(tables.Languages().size(), 1u);
  EXPECT_EQ(tables.TranslationIn("en", "title"), "The Episode");
  EXPECT_EQ(tables.TranslationIn("en", "menu_play"), "Play");
  EXPECT_EQ(tables.TranslationIn("es", "menu_play"), "");
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();

  // Without a list of its own the level takes the shared one, and a table only it lacks is no fault.
  fs::remove_all(Episode() / "localization");
  tables.LoadFolders(level.Context().Folders());
  ASSERT_EQ(tables.Languages().size(), 2u);
  EXPECT_EQ(tables.TranslationIn("es", "menu_play"), "Jugar");
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(SharedFolderTest, a_shared_name_that_is_no_folder_beside_the_level_is_reported_and_skipped) {
  Write("outside/prefabs/Part.json", R"({"name": "Part"})");
  Write("episode/level.json",
        R"({"name": "Episode", "shared": ["../outside", "missing", "episode", "", 3, "common", "common"]})");
  Write("common/prefabs/Part.json", R"({"name": "Part"})");

  LevelLoader level = LevelLoader::Open(Episode());
  ASSERT_EQ(level.Context().Folders().size(), 2u);
  EXPECT_TRUE(fs::equivalent(level.Context().Folders()[1], root.Path() / "common"));
  EXPECT_EQ(log.Count("'shared'"), 6u) << log.Text();
  EXPECT_EQ(log.Count("episode/level.json"), 6u) << log.Text();
  EXPECT_EQ(log.Count("'missing'"), 1u) << log.Text();
  EXPECT_EQ(log.Count("this level's own folder"), 1u) << log.Text();
  EXPECT_EQ(log.Count("named twice"), 1u) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
