// The bundled demo level as the application runs it, with the game scene loaded beside the main
// scene as the game sequence loads it: everything in it is injected from the main scene's services.
#include <gtest/gtest.h>

#include "flow/game/EnemiesStarter.h"
#include "platform/StandardSystems.h"
#include "platform/ads/AdMediation.h"
#include "platform/review/StoreReview.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace {

struct DemoLevelTest : Engine::Testing::SceneTest {
  Engine::Testing::TempFolder data;
  Engine::PreferenceStore prefs{data.Path()};
  Engine::PlayerPrefs::Scope prefsScope{prefs};
  Engine::AdMediation ads;
  Engine::AdMediation::Scope adsScope{ads};
  Engine::StoreReview review;
  Engine::StoreReview::Scope reviewScope{review};
  Engine::StandardSystems systems{runtime};
};

TEST_F(DemoLevelTest, the_game_scene_is_injected_from_the_main_scenes_services) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Main menu: waiting for the player"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);

  ASSERT_NE(runtime.GetSceneByName("Game"), nullptr);
  EXPECT_NE(runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>(), nullptr);
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.level, Engine::LogLevel::Info) << line.text;
}

}  // namespace
