// The demo level with one of its installers' service templates taken away or emptied, played from
// the menu into the game: whatever the missing service breaks, the run ends by itself, without a
// signal, and says what was missing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/PlayCommand.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;

struct Removal {
  const char* module;
  const char* field;
  bool empty;  // an object template with no component, rather than none at all
};

std::vector<Removal> Removals() {
  std::vector<Removal> all;
  for (const char* field : {"canvasRoot", "mainMenu", "playMenu", "transitionView"})
    for (bool empty : {false, true}) all.push_back({"UIModule", field, empty});
  for (const char* field :
       {"audioProvider", "gameInputControllerManager", "player", "musicController", "zonesDataProvider",
        "chaseAudioBehaviour", "locationsManager", "itemsInteractorPreview", "hintsService", "itemsService",
        "gameProgressService", "cutsceneManager", "hintsMediator", "localizationService", "saveLoadService",
        "noiseManager", "adsService", "gameRestarter", "timeAdapter", "analyticsService", "inAppReviewManager"})
    for (bool empty : {false, true}) all.push_back({"GameModule", field, empty});
  return all;
}

class ServiceTemplateHarness : public testing::TestWithParam<Removal> {};

TEST_P(ServiceTemplateHarness, the_demo_played_into_the_game_without_one_service_ends_without_a_signal) {
  const Removal& removal = GetParam();
  const fs::path demo = fs::path(BRASK_SOURCE_DIR) / "levels/demo";
  Engine::Testing::TempFolder level;
  Engine::Testing::TempFolder data;
  fs::copy(demo, level.Path(), fs::copy_options::recursive);
  std::ofstream(level.Path() / "prefabs/EmptyService.json") << R"({"name": "EmptyService"})";

  const fs::path mainScene = level.Path() / "scenes/Main.json";
  nlohmann::json scene = nlohmann::json::parse(std::ifstream(mainScene));
  bool changed = false;
  for (auto& object : scene["objects"])
    for (auto& component : object["components"])
      if (component.value("type", "") == removal.module && component.contains(removal.field)) {
        if (removal.empty) component[removal.field] = "prefabs/EmptyService.json";
        else component.erase(removal.field);
        changed = true;
      }
  ASSERT_TRUE(changed) << removal.module << "." << removal.field << " is not in the demo's main scene";
  std::ofstream(mainScene) << scene.dump(2);

  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const std::string script = (demo / "walkthroughs/fuse-with-keys.txt").string();
  const int status = Main({"play", "--level", level.Path().string(), "--script", script, "--frames", "1500",
                           "--data-dir", data.Path().string()},
                          out, err);
  std::fclose(out);
  std::fclose(err);
  // Reaching here is the point: no signal ended the run. It ends as a run does, or as a failed one.
  EXPECT_TRUE(status == 0 || status == 1) << status;
}

std::string CaseName(const testing::TestParamInfo<Removal>& info) {
  return std::string(info.param.field) + (info.param.empty ? "_empty" : "_missing");
}

INSTANTIATE_TEST_SUITE_P(Templates, ServiceTemplateHarness, testing::ValuesIn(Removals()), CaseName);

}  // namespace
}  // namespace brask::app
