// Level folders: the manifest's build list, layers, tags and sections, and scenes loaded through
// the runtime.
#include <gtest/gtest.h>

#include "LevelTestTypes.h"
#include "support/SceneTest.h"
#include "platform/core/LayerMask.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/LevelLoader.h"

namespace Engine::Testing {
namespace {

// What the test's section reader last saw.
struct SeenSection {
  // The count is not reset between tests, so a test that needs it compares with a count taken
  // before it opens a level.
  int calls = 0;
  nlohmann::json value;
  std::string levelName;
};
// A function's static is built on first use, so the section reader can write here whatever the
// order of static initialization.
SeenSection& Seen() {
  static SeenSection seen;
  return seen;
}
// The lambda runs while this bool is initialized, before any test body, so each level opened by a
// test already finds the section reader. The value itself carries nothing.
const bool registered = [] {
  LevelManifest::RegisterSection("probeSection", [](const nlohmann::json& section, const LevelContext& level) {
    Seen().calls++;
    Seen().value = section;
    Seen().levelName = level.Manifest().Name();
  });
  return true;
}();

// Layer names are state shared by the whole process and opening a level changes them, so the
// destructor resets them for the next test.
struct LevelManifestTest : SceneTest {
  TempLevel files;
  ~LevelManifestTest() override { LayerMask::ResetNames(); }
};

TEST_F(LevelManifestTest, opening_a_level_names_layers_registers_the_build_list_and_runs_sections) {
  files.Write("level.json", R"({
    "name": "Demo",
    "scenes": [{"name": "Start", "file": "scenes/Start.json"}, {"file": "scenes/Vault.json"}],
    "layers": {"8": "Items", "9": "Enemies"},
    "tags": ["Enemy", "Pickup"],
    "projectContext": "prefabs/ProjectContext.json",
    "probeSection": {"gravity": -9.81}
  })");
  files.Write("scenes/Start.json", R"({"objects": [{"name": "Spawn", "layer": "Items"}]})");
  files.Write("scenes/Vault.json", R"({"objects": [{"name": "Gold"}]})");
  // Other tests that open a level raise the same counter, so the check below is for one more call,
  // not for a total of one.
  const int callsBefore = Seen().calls;

  LevelLoader level = LevelLoader::Open(files.Folder());
  EXPECT_EQ(level.Manifest().Name(), "Demo");
  EXPECT_EQ(level.Manifest().Tags(), (std::vector<std::string>{"Enemy", "Pickup"}));
  EXPECT_EQ(level.Manifest().ProjectContext(), "prefabs/ProjectContext.json");
  EXPECT_EQ(LayerMask::NameToLayer("Enemies"), 9);
  EXPECT_EQ(Seen().calls, callsBefore + 1);
  EXPECT_EQ(Seen().value, nlohmann::json({{"gravity", -9.81}}));
  EXPECT_EQ(Seen().levelName, "Demo");
  // The size is asserted, not just expected, because the next check indexes entry 1. That entry
  // gives no name, so it takes the one in its file path: scenes/Vault.json becomes Vault.
  ASSERT_EQ(runtime.BuildList().size(), 2u);
  EXPECT_EQ(runtime.BuildList()[1].name, "Vault");
  EXPECT_EQ(runtime.BuildIndexOf("Start"), 0);

  // Loading is asked for by build index here and by name further down. Both look for the scene
  // only after a Step.
  runtime.LoadScene(0);
  Step();
  ASSERT_NE(runtime.GetSceneByName("Start"), nullptr);
  // The scene file says "Items", which the manifest's table has bound to layer 8 by the time the
  // scene loads.
  EXPECT_EQ(runtime.GetSceneByName("Start")->GetRootGameObjects()[0]->Layer(), 8);
  runtime.LoadScene("Vault");
  Step();
  ASSERT_NE(runtime.GetSceneByName("Vault"), nullptr);
  EXPECT_EQ(runtime.GetSceneByName("Vault")->GetRootGameObjects()[0]->Name(), "Gold");
  EXPECT_EQ(runtime.GetSceneByName("Vault")->BuildIndex(), 1);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(LevelManifestTest, a_section_reader_hears_of_a_level_without_its_section) {
  files.Write("level.json", R"({"name": "Bare"})");
  LayerMask::SetLayerName(8, "Stale");
  LevelLoader::Open(files.Folder());
  // Without the key the reader is still called, with a null value. The level name proves that the
  // call was for this level.
  EXPECT_TRUE(Seen().value.is_null());
  EXPECT_EQ(Seen().levelName, "Bare");
  EXPECT_EQ(LayerMask::NameToLayer("Stale"), -1);  // names of the previous level are gone
}

TEST_F(LevelManifestTest, bad_manifest_entries_are_reported_and_skipped) {
  files.Write("level.json", R"({"scenes": [{"name": "NoFile"}, {"file": "scenes/A.json"}],
                                "layers": {"40": "Far", "x": "Bad", "10": 3, "11": "Fine"}, "tags": "Enemy"})");
  // Five entries are wrong: the scene without a file, layer 40, layer "x", the number given as
  // layer 10's name, and tags that are a string instead of a list. The scene A.json and layer 11
  // survive beside them.
  LevelLoader level = LevelLoader::Open(files.Folder());
  EXPECT_EQ(level.Manifest().Scenes().size(), 1u);
  EXPECT_EQ(LayerMask::NameToLayer("Fine"), 11);
  EXPECT_EQ(log.Lines().size(), 5u) << log.Text();
  // The same five again, so each report names the manifest.
  EXPECT_EQ(log.Count("level.json"), 5u) << log.Text();
}

TEST_F(LevelManifestTest, a_missing_or_malformed_manifest_is_an_error) {
  // Nothing has been written to the folder yet, so this is the missing file.
  EXPECT_THROW(LevelLoader::Open(files.Folder()), LevelDataError);
  // The parser stops at the last character of the unexpected "scenes" on line 2.
  files.Write("level.json", "{\"name\": \"x\"\n\"scenes\": []}");
  // The message is checked as well as the type, hence the catch. FAIL records a failure and
  // returns, so the handler cannot swallow it.
  try {
    LevelLoader::Open(files.Folder());
    FAIL() << "no error";
  } catch (const LevelDataError& e) {
    // With its two quotes "scenes" is eight characters long, which gives column 8 counted from 1.
    EXPECT_NE(std::string(e.what()).find("level.json:2:8: malformed JSON"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Engine::Testing
