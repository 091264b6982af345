// The bundled demo level as the application runs it, with the game scene loaded beside the main
// scene as the game sequence loads it: everything in it is injected from the main scene's services.
#include <gtest/gtest.h>

#include "flow/game/EnemiesStarter.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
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

namespace {

using Orvalis::Game::Interaction::IGrabbable;
using Orvalis::Game::Interaction::InteractableOpenClose;
using Orvalis::Game::Interaction::ISelectable;

Engine::GameObject* FindInScene(Engine::Scene& scene, const std::string& name) {
  Engine::GameObject* found = nullptr;
  for (Engine::GameObject* root : scene.GetRootGameObjects())
    root->VisitHierarchy([&](Engine::GameObject& go) {
      if (!found && go.Name() == name) found = &go;
    });
  return found;
}

// The player's hands are driven through the contracts: open the door, open the drawer, take the
// fuse the items service placed in it, carry it through the doorway and put it on the shelf.
TEST_F(DemoLevelTest, the_fuse_is_taken_from_the_drawer_and_carried_through_the_door_to_the_shelf) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Main menu: waiting for the player"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);
  Engine::Scene& game = *runtime.GetSceneByName("Game");
  auto* items = runtime.FindObjectOfType<Orvalis::Game::Scene::Spawn::IItemsFacade>();
  ASSERT_NE(items, nullptr);
  items->OnStartGame();  // as the game sequence does at each start of play

  Engine::GameObject* fuse = items->GetGameplayItem("Fuse", false, true);
  ASSERT_NE(fuse, nullptr);
  EXPECT_EQ(fuse->GetScene(), &game);
  EXPECT_EQ(fuse->transform().Parent()->gameObject().Name(), "Inside");

  auto& door = *FindInScene(game, "Door")->GetComponent<InteractableOpenClose>();
  auto& drawer = *FindInScene(game, "Drawer")->GetComponent<InteractableOpenClose>();
  Engine::Task<bool> opening = door.Interact({});
  Engine::Task<bool> pulling = drawer.Interact({});
  StepSeconds(0.6);
  ASSERT_TRUE(opening.IsCompleted() && pulling.IsCompleted());
  EXPECT_TRUE(door.IsOpen() && drawer.IsOpen());
  EXPECT_NEAR(fuse->transform().Position().z, 1.6f, 1e-3f);  // came out with the drawer

  auto* selectable = fuse->GetComponent<ISelectable>();
  ASSERT_NE(selectable, nullptr);
  selectable->Select();
  Engine::Task<bool> taking = selectable->Interactable()->Interact({});
  ASSERT_TRUE(taking.IsCompleted() && taking.Result());
  Engine::GameObject& hand = Engine::GameObject::CreateInScene(game, "Hand");
  hand.transform().SetPosition({-2.0f, 1.5f, 1.0f});
  Engine::Task<> grab = selectable->Grabbable()->ItemToHand(&hand.transform(), false, {});
  StepSeconds(0.3);
  ASSERT_TRUE(grab.IsCompleted());
  selectable->Unselect();

  // Through the open doorway (x = 3, z from -1 to 1), a metre a second.
  for (glm::vec3 at : {glm::vec3{1.0f, 1.5f, 0.0f}, glm::vec3{3.0f, 1.5f, 0.0f}, glm::vec3{5.5f, 1.5f, 0.0f}}) {
    hand.transform().SetPosition(at);
    Step();
  }
  Engine::GameObject* place = FindInScene(game, "PlaceOnShelf");
  selectable->Grabbable()->Drop(&place->transform(), {0.0f, 0.0f, 0.0f});
  StepSeconds(1.5);
  const glm::vec3 rest = fuse->transform().Position();
  EXPECT_NEAR(rest.x, 6.0f, 0.5f);
  EXPECT_NEAR(rest.y, 1.05f, 0.05f);  // on the shelf's top
  EXPECT_FALSE(log.Contains("No se ha encontrado el ItemSpawnerEditor"));
  EXPECT_FALSE(log.Contains("Grab Transform no existe..."));
}

}  // namespace
