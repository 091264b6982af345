// Scene loading through the engine: a load completes on the next scene-loaded notification, after
// telling its listeners the loaded scene's build index; later loads by other means reach nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "flow/scenes/SceneLoaderService.h"
#include "support/SceneTest.h"

namespace Orvalis::Game {
namespace {

// Runs the loader against the real runtime with a listener attached from the start. Loads and
// unloads are requested first and take effect in the next Step, so the tests look at the task on
// both sides of it.
class SceneLoaderServiceTest : public Engine::Testing::SceneTest {
 public:
  std::shared_ptr<SceneLoaderService> loader;
  std::vector<std::int32_t> loaded;
  Engine::Subscription listening;

  SceneLoaderServiceTest() {
    // The position in this list is the build index that listeners receive: Main 0, Menu 1, Game 2.
    runtime.SetBuildList({{"Main", ""}, {"Menu", ""}, {"Game", ""}});
    loader = std::make_shared<SceneLoaderService>();
    listening = loader->OnLoadScene.Add([this](std::int32_t index) { loaded.push_back(index); });
  }
};

TEST_F(SceneLoaderServiceTest, an_additive_load_of_the_game_scene_is_announced_once_and_logged_then_completes) {
  bool announcedBeforeCompletion = false;
  Engine::Task<> load = loader->LoadAditiveScene(2);
  // Added after the load has begun, because it captures the task. It is still in time, since the
  // notification comes with the Step.
  auto seen = loader->OnLoadScene.Add([&](std::int32_t) { announcedBeforeCompletion = !load.IsCompleted(); });
  EXPECT_FALSE(load.IsCompleted());

  Step();
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_EQ(loaded, (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(announcedBeforeCompletion);
  EXPECT_EQ(log.Count("Loaded scene is Game"), 1u) << log.Text();
  Engine::Scene* game = runtime.GetSceneByName("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_NE(runtime.ActiveScene(), game) << "an additive load leaves the active scene";
}

TEST_F(SceneLoaderServiceTest, a_scene_loaded_later_by_other_means_is_not_announced_by_a_finished_load) {
  Engine::Task<> load = loader->LoadScene("Menu", Engine::LoadSceneMode::Additive);
  Step();
  ASSERT_TRUE(load.IsCompleted());

  // Goes straight to the runtime, past the loader. The list stays at Menu's index 1, so the
  // finished load has stopped listening to the engine.
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step();
  EXPECT_EQ(loaded, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(log.Count("Loaded scene is "), 1u) << log.Text();
}

TEST_F(SceneLoaderServiceTest, an_unload_completes_once_the_engine_has_removed_the_scene) {
  Engine::Task<> load = loader->LoadAditiveScene(std::string("Game"));
  Step();
  ASSERT_TRUE(load.IsCompleted());

  Engine::Task<> unload = loader->UnloadScene(std::string("Game"));
  // Asking for the unload removes nothing yet: the task and the scene's removal both come with the
  // Step.
  EXPECT_FALSE(unload.IsCompleted());
  Step();
  EXPECT_TRUE(unload.IsCompleted());
  EXPECT_EQ(runtime.GetSceneByName("Game"), nullptr);
}

TEST_F(SceneLoaderServiceTest, a_load_the_engine_refuses_completes_at_once_without_an_announcement) {
  Engine::Task<> load = loader->LoadAditiveScene(std::string("Missing"));
  EXPECT_TRUE(load.IsCompleted()) << "it must not wait for somebody else's load";
  EXPECT_TRUE(log.Contains("Missing")) << log.Text();

  // If the refused load were still waiting for a notification, this one would reach it and
  // announce index 1.
  runtime.LoadScene("Menu", Engine::LoadSceneMode::Additive);
  Step();
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace Orvalis::Game
