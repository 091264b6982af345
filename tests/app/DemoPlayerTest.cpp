// The demo's player, made from its template by the main scene's services, in the demo's game
// scene: it spawns where the first situation puts it, walks from the cement onto the carpet with
// the matching footsteps, and climbs in the climbing area.
#include <gtest/gtest.h>

#include "DemoSceneTest.h"

#include "platform/StandardSystems.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Debug.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/review/StoreReview.h"
#include "player/movement/IPlayerMovement.h"
#include "player/Player.h"
#include "player/camera/PlayerCameraMovement.h"
#include "player/camera/PlayerCamera.h"
#include "player/sounds/PlayerSoundEvents.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"
#include "world/puzzles/IFirstPuzzleManager.h"

namespace {

struct DemoPlayerTest : brask::testing::DemoSceneTest {};

TEST_F(DemoPlayerTest, the_demo_player_walks_from_the_cement_onto_the_carpet_and_climbs) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);
  auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::Player>();
  ASSERT_NE(player, nullptr) << "the game's services made the player from its template";
  auto* situation = runtime.FindObjectOfType<Orvalis::Game::Environment::IFirstPuzzleManager>();
  ASSERT_NE(situation, nullptr);
  situation->ShowTutorialPuzzle();
  player->PlayerTransform()->gameObject().SetActive(true);
  auto spawn = player->Spawn(situation->PlayerPuzzleTransform(), true, {});
  ASSERT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 30));
  player->SetCanMove(true);
  player->SetCanLook(true);
  Step(30);
  Engine::CharacterController& body = *player->PlayerMovement()->CharacterController();
  auto& sounds = *body.GetComponent<Orvalis::Game::Player::PlayerSoundEvents>();
  EXPECT_EQ(sounds.LastSurface(), "CementSurface");
  EXPECT_NEAR(body.transform().Position().y, 0.6f + body.SkinWidth(), 0.02f);

  player->PlayerMovement()->Move({0, 1});
  ASSERT_TRUE(StepUntil([&] { return sounds.LastSurface() == "CarpetSurface"; }, 240));
  EXPECT_GT(body.transform().Position().z, 5.5f);

  // Back and west into the climbing area.
  auto& camera = static_cast<Orvalis::Game::Player::PlayerCamera&>(*player->PlayerCamera());
  camera.Rig()->SetDesiredRotation({-90, 0});
  player->Teleport(situation->PlayerPuzzleTransform());
  camera.Rig()->SetDesiredRotation({-90, 0});
  player->PlayerMovement()->Move({0, 1});
  ASSERT_TRUE(StepUntil([&] { return player->Climbing(); }, 240)) << body.transform().Position().x;
  // Nothing of the player's template complains (other services' lines are theirs).
  for (const auto& line : log.Lines())
    for (const char* part : {"Player", "Capsule", "Camera", "Ragdoll", "Animator"})
      if (line.level > Engine::LogLevel::Info) {
        EXPECT_EQ(line.text.find(part), std::string::npos) << line.text;
      }
}

}  // namespace
