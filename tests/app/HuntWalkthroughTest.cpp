// The demo's walkthroughs with the guard awake, played as `brask play --script` plays them: the
// difficulty chosen in the play menu, the guard's chase and the lives it takes, the player who
// stays out of its sight, and the pause screen's way back to the menu.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "ai/IAI.h"
#include "ai/behaviours/IEnemyBehaviour.h"
#include "ai/controller/State.h"
#include "ai/damage/IKillable.h"
#include "core/views/View.h"
#include "game/EnemiesStarter.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/traps/Trap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "platform/physics/CharacterController.h"
#include "responses/hiding/HideOnEnterPlace.h"
#include "ai/senses/ITarget.h"
#include "screens/IPauseUIView.h"

namespace {

using Orvalis::Data::DifficultyMode;
using Orvalis::Game::IA::State;

// What a walkthrough showed of the game, frame by frame.
struct Seen {
  DifficultyMode mode = DifficultyMode::Ghost;  // at the first frame of the game
  std::vector<std::int32_t> lives;              // the count of lives, at each change in a game
  std::vector<State> guard;                     // the guard's states, at each change
  bool doorOpenedCarrying = false;              // the door open while the fuse is in the hands
  bool paused = false;                          // the pause screen shown
};

class HuntWalkthroughTest : public brask::testing::DemoSceneTest {
 protected:
  bool InGame() { return runtime.GetSceneByName("Game") != nullptr; }

  void Watch(Seen& seen) {
    if (!InGame()) return;
    Orvalis::Data::ISettings* settings = GameSettings();
    if (!settings) return;
    if (seen.lives.empty()) seen.mode = settings->DifficultyMode();
    if (seen.lives.empty() || seen.lives.back() != settings->CurrentGameLifes())
      seen.lives.push_back(settings->CurrentGameLifes());
    if (auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>())
      if (Engine::GameObject* guard = starter->Enemies().empty() ? nullptr : starter->Enemies()[0])
        if (auto* ai = guard->GetComponent<Orvalis::Game::IA::IAI>())
          if (const auto* behaviour = ai->EnemyBehaviour())
            if (seen.guard.empty() || seen.guard.back() != behaviour->MyState()) seen.guard.push_back(behaviour->MyState());
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
    const bool carrying = player && player->ItemsGrabber() && player->ItemsGrabber()->CarryingItem();
    for (auto* openClose : runtime.FindObjectsOfType<Orvalis::Game::Interaction::InteractableOpenClose>())
      if (openClose->gameObject().Name() == "Door" && openClose->IsOpen() && carrying) seen.doorOpenedCarrying = true;
    for (auto* pause : runtime.FindObjectsOfType<Orvalis::Views::IPauseUIView>())
      if (auto* view = dynamic_cast<Orvalis::Views::View*>(pause); view && view->Visible()) seen.paused = true;
  }

  Seen Play(const std::string& walkthrough) {
    Seen seen;
    EXPECT_TRUE(PlayWalkthrough(walkthrough, [&] { Watch(seen); }));
    return seen;
  }

  static bool Chased(const Seen& seen) {
    for (State state : seen.guard)
      if (state == State::FollowPlayer) return true;
    return false;
  }
};

TEST_F(HuntWalkthroughTest, on_hard_the_guard_chases_and_catches_the_player_on_its_one_life_and_the_game_is_over) {
  const Seen seen = Play("caught-on-hard.txt");
  EXPECT_EQ(seen.mode, DifficultyMode::Hard) << "chosen in the play menu";
  EXPECT_TRUE(seen.doorOpenedCarrying);
  EXPECT_TRUE(Chased(seen));
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{1, 0}));
  const size_t chase = FindLine("Music: playlist 'Chase' plays");
  const size_t cutscene = FindLine("Subtitle: The alarms ring out", chase);
  const size_t over = FindLine("Game over: You did not make it out", cutscene);
  EXPECT_NE(cutscene, std::string::npos) << "the game-over cutscene plays first\n" << log.Text();
  EXPECT_NE(chase, std::string::npos) << log.Text();
  ASSERT_NE(over, std::string::npos) << log.Text();
  EXPECT_EQ(FindLine("Lives left"), std::string::npos) << "no life is left to announce";
  EXPECT_NE(FindLine("Loaded scene is Menu", over), std::string::npos) << "the game-over screen goes back to the menu";
}

TEST_F(HuntWalkthroughTest, play_again_on_the_game_over_screen_starts_a_new_game_on_hard_without_the_menu) {
  const Seen seen = Play("play-again-after-game-over.txt");
  EXPECT_EQ(seen.mode, DifficultyMode::Hard);
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{1, 0, 1})) << "caught, then a new game's one life";
  const size_t over = FindLine("Game over: You did not make it out");
  ASSERT_NE(over, std::string::npos) << log.Text();
  const size_t second = FindLine("Loaded scene is Game", over);
  ASSERT_NE(second, std::string::npos) << log.Text();
  EXPECT_EQ(FindLine("Loaded scene is Menu", over), std::string::npos) << "the menu is skipped\n" << log.Text();
  EXPECT_NE(FindLine("AmbientMusic - On Start Game", second), std::string::npos) << log.Text();
  EXPECT_TRUE(InGame());
  EXPECT_EQ(GameSettings()->DifficultyMode(), DifficultyMode::Hard);
}

TEST_F(HuntWalkthroughTest, on_easy_walking_into_the_guards_sight_costs_one_life_of_three) {
  const Seen seen = Play("seen-by-the-guard.txt");
  EXPECT_EQ(seen.mode, DifficultyMode::Easy);
  EXPECT_TRUE(seen.doorOpenedCarrying);
  EXPECT_TRUE(Chased(seen));
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3, 2}));
  EXPECT_NE(FindLine("Transition title: Lives left: 2", FindLine("Music: playlist 'Chase' plays")),
            std::string::npos)
      << log.Text();
}

TEST_F(HuntWalkthroughTest, on_easy_a_player_out_of_the_guards_sight_loses_no_life_and_leaves_through_the_pause_screen) {
  const Seen seen = Play("hide-then-leave.txt");
  EXPECT_EQ(seen.mode, DifficultyMode::Easy);
  EXPECT_FALSE(Chased(seen)) << "the guard only patrols";
  ASSERT_FALSE(seen.guard.empty());
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(seen.paused);
  const size_t leaving = FindLine("walkthrough: leaving the game");
  ASSERT_NE(leaving, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Loaded scene is Menu", leaving), std::string::npos) << log.Text();
  EXPECT_FALSE(InGame());
  EXPECT_EQ(FindLine("Lives left"), std::string::npos);
}

// The guard's patrol passes the wardrobe of the west room and stops beside it: a player hidden in
// it is in the guard's field of view there and a few metres away, yet never seen, and is seen
// again (visible to enemies) once out.
TEST_F(HuntWalkthroughTest, on_easy_the_guard_walks_past_the_wardrobe_the_player_hides_in_without_seeing_the_player) {
  Seen seen;
  bool hiddenUnseen = true, visibleAfterLeaving = false;
  float nearest = 100.0f, angleAtNearest = 180.0f;
  ASSERT_TRUE(PlayWalkthrough("hide-while-the-guard-passes.txt", [&] {
    Watch(seen);
    auto* place = runtime.FindObjectOfType<Orvalis::Game::Interaction::HideOnEnterPlace>();
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
    auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    if (!place || !player || !starter || starter->Enemies().empty()) return;
    const bool inside = FindLine("walkthrough: hidden while the guard passes") != std::string::npos &&
                        FindLine("walkthrough: opening the wardrobe from inside") == std::string::npos;
    if (inside) {
      hiddenUnseen &= place->Hidden() && !player->TargetBehaviour()->IsVisible();
      const Engine::Transform& guard = starter->Enemies()[0]->transform();
      glm::vec3 toPlayer = player->PlayerMovement()->CharacterController()->transform().Position() - guard.Position();
      toPlayer.y = 0.0f;
      const float distance = glm::length(toPlayer);
      if (distance < nearest) {
        nearest = distance;
        angleAtNearest = glm::degrees(std::acos(glm::dot(toPlayer / distance, guard.Forward())));
      }
    }
    if (FindLine("walkthrough: pausing") != std::string::npos && FindLine("walkthrough: leaving the game") == std::string::npos)
      visibleAfterLeaving |= !place->Hidden() && player->TargetBehaviour()->IsVisible();
  }));
  EXPECT_EQ(seen.mode, DifficultyMode::Easy);
  EXPECT_TRUE(hiddenUnseen);
  EXPECT_LT(nearest, 2.5f) << "the guard passes close by";
  EXPECT_LT(angleAtNearest, 60.0f) << "with the wardrobe ahead of it";
  EXPECT_FALSE(Chased(seen)) << "the guard only patrols";
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(visibleAfterLeaving);
  EXPECT_NE(FindLine("Loaded scene is Menu", FindLine("walkthrough: leaving the game")), std::string::npos) << log.Text();
}

// The trap button sets the game's one trap on the floor where the guard's round ends, in front of
// the wardrobe; the guard walks into it while the player hides, lies there for the trap's time
// (8 to 10 s) with the hidden player told so, then gets up and goes on with its round.
TEST_F(HuntWalkthroughTest, on_easy_the_guard_walks_into_a_trap_set_in_its_way_and_lies_there_for_its_time) {
  Seen seen;
  int framesDown = 0, trapsSet = 0;
  bool downOnce = false, hiddenWhileDown = true, walkingAfter = false;
  glm::vec3 trapAt(0.0f), downAt(0.0f);
  ASSERT_TRUE(PlayWalkthrough("trap-the-guard.txt", [&] {
    Watch(seen);
    auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    auto* place = runtime.FindObjectOfType<Orvalis::Game::Interaction::HideOnEnterPlace>();
    if (!starter || starter->Enemies().empty() || !place) return;
    const std::vector<Orvalis::Game::Interaction::Weapons::Trap*> traps =
        runtime.FindObjectsOfType<Orvalis::Game::Interaction::Weapons::Trap>();
    trapsSet = std::max(trapsSet, static_cast<int>(traps.size()));
    if (!traps.empty()) trapAt = traps[0]->transform().Position();
    Engine::GameObject& guard = *starter->Enemies()[0];
    const bool alive = guard.GetComponent<Orvalis::Game::IA::IKillable>()->IsAlive();
    if (!alive) {
      if (!downOnce) downAt = guard.transform().Position();
      ++framesDown;
      downOnce = true;
      hiddenWhileDown &= place->Hidden();
    }
    if (downOnce && alive) walkingAfter |= glm::distance(guard.transform().Position(), downAt) > 1.0f;
  }));
  EXPECT_EQ(seen.mode, DifficultyMode::Easy);
  EXPECT_EQ(trapsSet, 1);
  EXPECT_NEAR(trapAt.y, 0.1f, 0.02f) << "on the floor";
  EXPECT_LT(glm::distance(glm::vec2(trapAt.x, trapAt.z), glm::vec2(-5.0f, 5.5f)), 2.5f) << "in front of the wardrobe";
  EXPECT_LT(glm::distance(glm::vec2(downAt.x, downAt.z), glm::vec2(trapAt.x, trapAt.z)), 0.8f) << "caught in the trap";
  EXPECT_TRUE(downOnce) << log.Text();
  EXPECT_GE(framesDown, 8 * 60);
  EXPECT_LE(framesDown, 10 * 60 + 2);
  EXPECT_TRUE(hiddenWhileDown);
  EXPECT_TRUE(walkingAfter) << "the guard gets up and goes on";
  EXPECT_FALSE(Chased(seen));
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3}));
  const size_t told = FindLine("Message: The guard is caught in the trap for ");
  EXPECT_NE(told, std::string::npos) << log.Text();
  EXPECT_GT(told, FindLine("walkthrough: hidden while the guard passes"));
}

// The guard cannot pass under the low passage, so to reach a player seen through the doorway by it
// it runs to the north door between the rooms, opens it from its own side while chasing, comes
// through, and the door closes behind it once it has left the doorway.
TEST_F(HuntWalkthroughTest, on_easy_the_guard_opens_the_north_door_to_chase_the_player_and_it_closes_behind_it) {
  Seen seen;
  bool chasingWhenOpened = false, openedFromTheEast = false, closedBehind = false, opened = false;
  ASSERT_TRUE(PlayWalkthrough("the-guard-opens-the-door.txt", [&] {
    Watch(seen);
    auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    if (!starter || starter->Enemies().empty()) return;
    Engine::GameObject& guard = *starter->Enemies()[0];
    for (auto* door : runtime.FindObjectsOfType<Orvalis::Game::Interaction::InteractableOpenClose>()) {
      if (door->gameObject().Name() != "NorthDoor") continue;
      if (door->IsOpen() && !opened) {
        opened = true;
        chasingWhenOpened = !seen.guard.empty() && seen.guard.back() == State::FollowPlayer;
        openedFromTheEast = guard.transform().Position().x > 3.0f;
      }
      if (opened && !door->IsOpen() && guard.transform().Position().x < 3.0f) closedBehind = true;
    }
  }));
  EXPECT_EQ(seen.mode, DifficultyMode::Easy);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(chasingWhenOpened);
  EXPECT_TRUE(openedFromTheEast);
  EXPECT_TRUE(closedBehind);
  EXPECT_EQ(seen.lives, (std::vector<std::int32_t>{3, 2}));
}

}  // namespace
