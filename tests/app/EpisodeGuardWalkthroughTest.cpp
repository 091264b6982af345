// The episode's walkthroughs in the guard's wing, played as `brask play --script` plays them: the
// guard's round through the corridor, kitchen and pantry (opening the pantry door on its way), the
// player hidden from it, caught by it on every life, heard by it before leaving the game, trapping
// it and knocking it down with the slingshot; and solve-it with the radar at the pantry's larder.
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
#include "ai/damage/IKillable.h"
#include "ai/senses/ITarget.h"
#include "game/EnemiesStarter.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/kinds/InteractableDoubleDoorBasic.h"
#include "interaction/traps/Trap.h"
#include "interaction/weapons/IShootable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CharacterController.h"
#include "player/IPlayer.h"
#include "player/hands/IItemsGrabber.h"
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
  bool GuardAlive() { return Guard()->GetComponent<Orvalis::Game::IA::IKillable>()->IsAlive(); }
  bool Carrying() { return ThePlayer()->ItemsGrabber() && ThePlayer()->ItemsGrabber()->CarryingItem(); }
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

// The prototype robot at the corridor's west end shuttles between its two work places all game:
// it takes its load of trash at the north one and throws it away at the south one, while the
// player hides from the guard.
TEST_F(EpisodeGuardWalkthroughTest, the_prototype_robot_shuttles_its_trash_between_its_two_work_places) {
  int loads = 0, throws = 0;
  bool carrying = false;
  float north = -100.0f, south = 100.0f;
  ASSERT_TRUE(PlayWalkthrough("hide-from-the-guard.txt", [&] {
    auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    if (!InGame() || !starter || starter->Enemies().size() < 2) return;
    Engine::GameObject& robot = *starter->Enemies()[1];
    north = std::max(north, robot.transform().Position().z);
    south = std::min(south, robot.transform().Position().z);
    Engine::Transform* trash = robot.transform().Find("Trash1");
    ASSERT_NE(trash, nullptr);
    const bool shown = trash->gameObject().ActiveSelf();
    if (shown && !carrying) ++loads;
    if (!shown && carrying) ++throws;
    carrying = shown;
  }));
  EXPECT_NEAR(north, -4.9f, 0.2f) << "at the take place";
  EXPECT_NEAR(south, -6.5f, 0.2f) << "at the throw place";
  EXPECT_GE(loads, 3);
  EXPECT_GE(throws, 3);
}

// A trap set in the corridor just past the wardrobe catches the guard on its round while the
// player hides: it lies there for the trap's time (8 to 10 s), the hidden player is told so, and it
// gets up and walks on.
TEST_F(EpisodeGuardWalkthroughTest, the_guard_walks_into_a_trap_set_in_the_corridor_and_lies_there_for_its_time) {
  Seen seen;
  int trapsSet = 0, framesDown = 0;
  bool hiddenWhileDown = true, walkingAfter = false;
  glm::vec3 trapAt(0.0f), downAt(0.0f);
  ASSERT_TRUE(PlayWalkthrough("trap-the-guard.txt", [&] {
    Watch(seen);
    auto* place = runtime.FindObjectOfType<Orvalis::Game::Interaction::HideOnEnterPlace>();
    if (!Guard() || !place) return;
    const auto traps = runtime.FindObjectsOfType<Orvalis::Game::Interaction::Weapons::Trap>();
    trapsSet = std::max(trapsSet, static_cast<int>(traps.size()));
    if (!traps.empty()) trapAt = traps[0]->transform().Position();
    if (!GuardAlive()) {
      if (framesDown++ == 0) downAt = Guard()->transform().Position();
      hiddenWhileDown &= place->Hidden();
    } else if (framesDown > 0) {
      walkingAfter |= glm::distance(Guard()->transform().Position(), downAt) > 1.0f;
    }
  }));
  EXPECT_EQ(trapsSet, 1);
  EXPECT_NEAR(trapAt.y, 0.1f, 0.02f) << "on the floor";
  EXPECT_NEAR(trapAt.x, 6.4f, 0.3f) << "just east of the wardrobe";
  EXPECT_NEAR(trapAt.z, -6.1f, 0.3f) << "in the corridor";
  EXPECT_LT(glm::distance(glm::vec2(downAt.x, downAt.z), glm::vec2(trapAt.x, trapAt.z)), 0.8f) << "caught in the trap";
  EXPECT_GE(framesDown, 8 * 60);
  EXPECT_LE(framesDown, 10 * 60 + 2);
  EXPECT_TRUE(hiddenWhileDown);
  EXPECT_TRUE(walkingAfter) << "the guard gets up and goes on";
  EXPECT_EQ(Count(seen, State::FollowPlayer), 0);
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  EXPECT_GT(FindLine("Message: The guard is caught in the trap for "), FindLine("walkthrough: hidden while the guard passes"));
}

// The slingshot from the kitchen table knocks the charging guard down with one pebble; it lies
// there for the pebble's hit time (6 s) while the player runs into the hall, where the guard cannot
// follow, and then goes back to its round. No life is lost.
TEST_F(EpisodeGuardWalkthroughTest, a_pebble_from_the_slingshot_knocks_the_charging_guard_down_while_the_player_escapes) {
  Seen seen;
  bool carriedAtTheShot = false, chasingAtTheShot = false, inTheHallWhileDown = false;
  int framesDown = 0, bulletsAfter = -1;
  ASSERT_TRUE(PlayWalkthrough("shoot-the-guard.txt", [&] {
    Watch(seen);
    if (!InGame() || !Guard() || !ThePlayer()) return;
    if (Reached("shooting the guard") && !Reached("running back")) {
      carriedAtTheShot |= Carrying();
      chasingAtTheShot |= !seen.guard.empty() && seen.guard.back() == State::FollowPlayer;
    }
    if (!GuardAlive()) {
      ++framesDown;
      inTheHallWhileDown |= PlayerPosition().z > -4.0f;
    }
    for (auto* gun : runtime.FindObjectsOfType<Orvalis::Game::Interaction::Weapons::IShootable>()) bulletsAfter = gun->Bullets();
  }));
  EXPECT_TRUE(carriedAtTheShot);
  EXPECT_TRUE(chasingAtTheShot) << "the guard charges";
  EXPECT_NEAR(framesDown, 6 * 60, 3) << "down for the pebble's hit time";
  EXPECT_EQ(bulletsAfter, 2) << "one pebble of three";
  EXPECT_TRUE(inTheHallWhileDown);
  EXPECT_LT(seen.guardNorthmost, -4.2f) << "the guard stays in its wing";
  ASSERT_FALSE(seen.guard.empty());
  EXPECT_EQ(seen.guard.back(), State::Patrol) << "back to its round";
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(Carrying()) << "the slingshot comes along";
}

// The corridor's hint zone preselects the larder in the hints screen; its radar follows the
// larder from the corridor, 13 m away, and solve-it takes the player to the larder and opens it
// without the key, where the radar, having arrived, switches itself off.
TEST_F(EpisodeGuardWalkthroughTest, solve_it_takes_the_player_to_the_larder_the_radar_follows_and_opens_it) {
  bool radarOnInTheCorridor = false;
  glm::vec3 before(0.0f);
  ASSERT_TRUE(PlayWalkthrough("solve-it-with-radar.txt", [&] {
    if (!InGame() || !ThePlayer()) return;
    if (Reached("unlocking the radar") && !Reached("unlocking and using solve-it")) {
      radarOnInTheCorridor |= GameSettings()->RadarEnable();
      before = PlayerPosition();
    }
  }));
  EXPECT_TRUE(radarOnInTheCorridor);
  EXPECT_NEAR(glm::distance(glm::vec2(before.x, before.z), glm::vec2(10.0f, -14.3f)), 13.0f, 1.0f) << "the radar starts far off";
  const glm::vec3 after = PlayerPosition();
  EXPECT_LT(glm::distance(glm::vec2(after.x, after.z), glm::vec2(10.0f, -14.3f)), 0.5f) << "at the larder";
  EXPECT_FALSE(GameSettings()->RadarEnable()) << "the radar switched itself off";
  bool larderOpen = false;
  for (auto* doors : runtime.FindObjectsOfType<Orvalis::Game::Interaction::InteractableDoubleDoorBasic>())
    if (doors->transform().Parent() && doors->transform().Parent()->gameObject().Name() == "Larder") larderOpen = doors->IsOpen();
  EXPECT_TRUE(larderOpen) << "solve-it opens it without the key";
  EXPECT_FALSE(Carrying());
  const size_t puzzle = FindLine("Selected Puzle is episode_guard_puzle_larder");
  const size_t readout = FindLine("RadarReadout: The larder", puzzle);
  const size_t opened = FindLine("Message: Jars of plum jam, and the cook's old radio", readout);
  ASSERT_NE(puzzle, std::string::npos) << log.Text();
  ASSERT_NE(readout, std::string::npos) << log.Text();
  ASSERT_NE(opened, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Hide View RadarReadout", opened), std::string::npos) << log.Text();
}

}  // namespace
