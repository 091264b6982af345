// The demo's two characters through the real hands: the fuse carried by one character goes with
// it at a swap and comes back to the hands when the player is that character again.
#include <gtest/gtest.h>

#include "DemoSceneTest.h"

#include "interaction/ISelectable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/core/GameObject.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "world/IPlayerSwapper.h"
#include "world/puzzles/IFirstPuzzleManager.h"

namespace {

// Takes one item through a grab, a change of character and the change back, using the services the
// Game scene itself provides. The order of the setup matters: the menu has to be up before the
// Game scene is added, and the player has to have spawned before the hands are asked to grab. Each
// wait polls a condition up to a limit, so a step that never finishes fails the test instead of
// hanging it.
struct DemoSwapTest : brask::testing::DemoSceneTest {};

TEST_F(DemoSwapTest, the_fuse_goes_with_the_character_who_carried_it) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);
  auto* items = runtime.FindObjectOfType<Orvalis::Game::Scene::Spawn::IItemsFacade>();
  auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
  auto* situations = runtime.FindObjectOfType<Orvalis::Game::Environment::IFirstPuzzleManager>();
  auto* swapper = runtime.FindObjectOfType<Orvalis::Game::IPlayerSwapper>();
  ASSERT_TRUE(items && player && situations && swapper);
  items->OnStartGame();
  situations->ShowTutorialPuzzle();
  player->PlayerTransform()->gameObject().SetActive(true);
  Engine::Task<> spawn = player->Spawn(situations->PlayerPuzzleTransform(), true, {});
  ASSERT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 60));

  Engine::GameObject* fuse = items->GetGameplayItem("Fuse", false, true);
  ASSERT_NE(fuse, nullptr);
  auto* grabbable = fuse->GetComponent<Orvalis::Game::Interaction::ISelectable>()->Grabbable();
  Orvalis::Game::Player::IItemsGrabber& hands = *player->ItemsGrabber();
  Engine::Task<> grab = hands.GrabItem(grabbable, {});
  ASSERT_TRUE(StepUntil([&] { return hands.CarryingItem(); }, 180)) << log.Text();

  // The grab was made as character 1, so changing to 0 must empty the hands and changing back to 1
  // must fill them again.
  swapper->SetCurrentPlayerID(0);
  ASSERT_TRUE(StepUntil([&] { return !hands.CarryingItem(); }, 60));
  // Empty hands alone would also fit a fuse dropped on the floor; being inactive shows that it was
  // put away.
  Step(5);
  EXPECT_FALSE(fuse->ActiveSelf());

  swapper->SetCurrentPlayerID(1);
  ASSERT_TRUE(StepUntil([&] { return hands.CarryingItem(); }, 180)) << log.Text();
  EXPECT_EQ(hands.CurrentItem(), grabbable);
  EXPECT_TRUE(fuse->ActiveSelf());
}

}  // namespace
