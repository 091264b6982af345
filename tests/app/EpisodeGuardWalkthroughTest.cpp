// The episode's walkthroughs in the guard's wing, played as `brask play --script` plays them: the
// guard's round through the corridor, kitchen and pantry (opening the pantry door on its way), the
// player hidden from it, caught by it on every life, and heard by it before leaving the game.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "ai/IAI.h"
#include "ai/behaviours/IEnemyBehaviour.h"
#include "ai/controller/State.h"
#include "ai/senses/ITarget.h"
#include "game/EnemiesStarter.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CharacterController.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "responses/hiding/HideOnEnterPlace.h"

namespace {

using Orvalis::Game::IA::State;

// What a walkthrough showed of the game, frame by frame.
struct Seen {
  std::vector<std::int32_t> lives;  // the count of lives, at each change in a game
  std::vector<State> guard;         // the guard's states, at each change
  float guardNorthmost = -100.0f;   // the guard's largest z: the wing lies south of z -4.2
  bool pantryDoorOpened = false;    // the pantry door open while the guard stands by it
};

class EpisodeGuardWalkthroughTest : public brask::testing::DemoSceneTest {
 protected:
  EpisodeGuardWalkthroughTest() {
    levelFolder = std::string(BRASK_SOURCE_DIR) + "/levels/episode";
    localization.LoadFolders({levelFolder, DemoFolder()});
  }

  bool InGame() { return runtime.GetSceneByName("Game") != nullptr; }
  Engine::GameObject* Guard() {
    auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    return starter && !starter->Enemies().empty() ? starter->Enemies()[0] : nullptr;
  }
  Orvalis::Game::Player::IPlayer* ThePlayer() { return runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>(); }
  glm::vec3 PlayerPosition() { return ThePlayer()->PlayerMovement()->CharacterController()->transform().Position(); }
  Orvalis::Game::Interaction::InteractableOpenClose* Door(const std::string& name) {
    for (auto* door : runtime.FindObjectsOfType<Orvalis::Game::Interaction::InteractableOpenClose>())
      if (door->gameObject().Name() == name) return door;
    return nullptr;
  }
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }

  void Watch(Seen& seen) {
    if (!InGame()) return;
    if (Orvalis::Data::ISettings* settings = GameSettings())
      if (seen.lives.empty() || seen.lives.back() != settings->CurrentGameLifes())
        seen.lives.push_back(settings->CurrentGameLifes());
    Engine::GameObject* guard = Guard();
    if (!guard) return;
    if (auto* ai = guard->GetComponent<Orvalis::Game::IA::IAI>())
      if (const auto* behaviour = ai->EnemyBehaviour())
        if (seen.guard.empty() || seen.guard.back() != behaviour->MyState()) seen.guard.push_back(behaviour->MyState());
    const glm::vec3 at = guard->transform().Position();
    seen.guardNorthmost = std::max(seen.guardNorthmost, at.z);
    if (auto* door = Door("PantryDoor"); door && door->IsOpen() && std::abs(at.x - 4.1f) < 1.5f)
      seen.pantryDoorOpened = true;
  }

  static int Count(const Seen& seen, State state) { return static_cast<int>(std::count(seen.guard.begin(), seen.guard.end(), state)); }
};

// The guard's round passes the corridor's wardrobe twice, close by and facing it, and never sees
// the player hidden inside; on its way from the pantry it opens the pantry door itself.
TEST_F(EpisodeGuardWalkthroughTest, the_guard_walks_past_the_wardrobe_the_player_hides_in_and_walks_on) {
  Seen seen;
  bool hidden = false, hiddenUnseen = true, visibleAfter = false;
  float nearestAhead = 100.0f;  // the guard's nearest approach with the wardrobe less than 60 degrees ahead
  ASSERT_TRUE(PlayWalkthrough("hide-from-the-guard.txt", [&] {
    Watch(seen);
    auto* place = runtime.FindObjectOfType<Orvalis::Game::Interaction::HideOnEnterPlace>();
    Engine::GameObject* guard = Guard();
    if (!place || !guard || !ThePlayer()) return;
    if (Reached("hidden while the guard passes") && !Reached("opening the wardrobe from inside")) {
      hidden = true;
      hiddenUnseen &= place->Hidden() && !ThePlayer()->TargetBehaviour()->IsVisible();
      glm::vec3 toPlayer = PlayerPosition() - guard->transform().Position();
      toPlayer.y = 0.0f;
      const float distance = glm::length(toPlayer);
      const float angle = glm::degrees(std::acos(glm::dot(toPlayer / distance, guard->transform().Forward())));
      if (angle < 60.0f) nearestAhead = std::min(nearestAhead, distance);
    }
    if (Reached("out of the wardrobe, unseen"))
      visibleAfter |= !place->Hidden() && ThePlayer()->TargetBehaviour()->IsVisible();
  }));
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(hiddenUnseen);
  EXPECT_LT(nearestAhead, 2.5f) << "the guard comes close with the wardrobe ahead of it";
  EXPECT_TRUE(seen.pantryDoorOpened) << "the guard opens the pantry door on its round";
  EXPECT_EQ(Count(seen, State::FollowPlayer), 0) << "the guard only patrols";
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  EXPECT_LT(seen.guardNorthmost, -4.2f) << "the guard stays in its wing";
  EXPECT_TRUE(visibleAfter);
  for (const auto& line : log.Lines())
    if (line.level != Engine::LogLevel::Info && line.level != Engine::LogLevel::Debug) ADD_FAILURE() << line.text;
}

// Each life the guard finds the player in its corridor, chases and catches it; the lives count
// down and the third catch ends the game. The guard never leaves its wing, even while chasing.
TEST_F(EpisodeGuardWalkthroughTest, the_guard_catches_the_player_on_each_of_its_three_lives_and_the_game_is_over) {
  Seen seen;
  ASSERT_TRUE(PlayWalkthrough("caught-on-every-life.txt", [&] { Watch(seen); }));
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(Count(seen, State::FollowPlayer), 3) << "one chase a life";
  EXPECT_LT(seen.guardNorthmost, -4.2f) << "the guard stays in its wing";
  const size_t second = FindLine("Transition title: Lives left: 2", FindLine("walkthrough: first life: standing"));
  const size_t third = FindLine("Transition title: Lives left: 1", FindLine("walkthrough: second life: standing"));
  const size_t over = FindLine("Game over: ", FindLine("walkthrough: third life: standing"));
  ASSERT_NE(second, std::string::npos) << log.Text();
  ASSERT_NE(third, std::string::npos) << log.Text();
  ASSERT_NE(over, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Loaded scene is Menu", over), std::string::npos) << "the game-over screen goes back to the menu";
  EXPECT_FALSE(InGame());
}

// The wing's door slammed behind the player is heard by the guard in the pantry, who goes to look;
// the player leaves from the pause screen before it comes, and the game ends without a life lost.
TEST_F(EpisodeGuardWalkthroughTest, the_guard_hears_the_wing_door_slam_and_the_player_leaves_from_the_pause_screen) {
  Seen seen;
  bool openOnEntering = false, slammed = false, checkingAfterSlam = false, checkingAtPause = false;
  ASSERT_TRUE(PlayWalkthrough("leave-the-game.txt", [&] {
    Watch(seen);
    if (!InGame() || !Door("WingDoor")) return;
    const bool checking = !seen.guard.empty() && seen.guard.back() == State::GoToCheckLocation;
    if (Reached("into the corridor") && !Reached("slamming")) openOnEntering |= Door("WingDoor")->IsOpen();
    if (Reached("slamming") && !Reached("pausing")) {
      slammed |= !Door("WingDoor")->IsOpen();
      checkingAfterSlam |= slammed && checking;
    }
    if (Reached("pausing") && !Reached("leaving")) checkingAtPause = checking;
  }));
  EXPECT_TRUE(openOnEntering);
  EXPECT_TRUE(slammed);
  EXPECT_TRUE(checkingAfterSlam) << "the guard heard it";
  EXPECT_TRUE(checkingAtPause);
  EXPECT_EQ(Count(seen, State::FollowPlayer), 0);
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  const size_t leaving = FindLine("walkthrough: leaving the game");
  ASSERT_NE(leaving, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("AmbientMusic - On Stop Game", leaving), std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Loaded scene is Menu", leaving), std::string::npos) << log.Text();
  EXPECT_FALSE(InGame());
  EXPECT_EQ(FindLine("Lives left"), std::string::npos);
}

}  // namespace
