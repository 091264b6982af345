// Whole games of the demo lost to its guard, played through the main sequence from the main
// menu's Play, in the mode chosen in the play menu: the guard hears the hidden player's steps,
// comes to check, sees the player step out, chases, catches and kills; the sequence counts each
// life lost, and the last one ends the game over: a game-over cutscene with its subtitle, the
// game-over screen with the subtitle that follows that cutscene, and back at the main menu.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"

#include "ai/IAI.h"
#include "ai/behaviours/IEnemyBehaviour.h"
#include "ai/controller/State.h"
#include "ai/senses/ITarget.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "game/EnemiesStarter.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDevices.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/UiDriver.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace {

using Orvalis::Data::DifficultyMode;
using Orvalis::Game::IA::State;

struct DemoHuntTest : brask::testing::DemoSceneTest {
  Orvalis::Data::ISettings* settings = nullptr;
  Orvalis::Game::Player::IPlayer* player = nullptr;
  Engine::Subscription hiding;
  int deaths = 0;
  Engine::Subscription counting;
  std::vector<std::int32_t> lives;  // the count of lives, at each change

  // Steps until the predicate holds, noting every change of the count of lives.
  bool StepWatchingUntil(const std::function<bool()>& predicate, int maxFrames) {
    return StepUntil([&] {
      if (lives.empty() || lives.back() != settings->CurrentGameLifes()) lives.push_back(settings->CurrentGameLifes());
      return predicate();
    }, maxFrames);
  }

  // From the main menu's Play into the first life; the player is hidden from the guard from its
  // first spawn on, as if it had started in a hiding place.
  void PlayFromTheMainMenu(DifficultyMode mode) {
    Engine::Random::InitState(7);  // the guard's patrol draws
    LoadLevel(DemoFolder());
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
    settings = GameSettings();
    player = MainService<Orvalis::Game::Player::IPlayer>();
    auto* restarter = MainService<Orvalis::Game::IGameRestarter>();
    ASSERT_TRUE(settings && player && restarter);
    hiding = restarter->OnStartLevel.Add([this] { player->TargetBehaviour()->SetIsVisible(false); });
    Engine::UiDriver driver;
    // The menu's buttons come up a moment after it shows.
    ASSERT_TRUE(StepUntil([&] { return driver.Press("MainMenu/Header/Play"); }, 60 * 5)) << driver.LastFailure();
    const char* modeButton = mode == DifficultyMode::Hard ? "PlayMenu/Header/Difficulty/Hard" : "PlayMenu/Header/Difficulty/Easy";
    ASSERT_TRUE(StepUntil([&] { return driver.Press(modeButton); }, 60 * 2)) << driver.LastFailure();
    Step(10);
    ASSERT_EQ(settings->DifficultyMode(), mode);
    ASSERT_TRUE(driver.Press("PlayMenu/Header/Play")) << driver.LastFailure();
    ASSERT_TRUE(StepUntil([&] { return player->CanMove(); }, 60 * 20)) << log.Text();
    auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    ASSERT_NE(starter, nullptr);
    // The guard walks to its start place before its first behaviour begins.
    ASSERT_TRUE(StepUntil([&] { return Guard().GetComponent<Orvalis::Game::IA::IAI>()->EnemyBehaviour(); }, 60 * 10))
        << log.Text();
    counting = starter->OnPlayerIsDead.Add([this] { ++deaths; });
  }

  // After the last life: one of the demo's game-over cutscenes plays with its subtitle, the
  // game-over screen shows the subtitle that goes with it, and the run is back at the main menu.
  void ExpectTheGameOverPathBackToTheMenu() {
    struct Ending { std::string cutscene, subtitle, screen; };
    const std::vector<Ending> endings = {
        {"GameOver1", "The alarms ring out across the yard. The night is over.", "You did not make it out"},
        {"GameOver2", "The guard locks the cell door behind you.", "They caught you"}};
    const size_t screen = FindLine("Game over: ");
    ASSERT_NE(screen, std::string::npos) << log.Text();
    const std::string played = MainService<Orvalis::Game::Cutscenes::ICutsceneManager>()->LastCutscenePlayedName();
    const Ending* ending = nullptr;
    for (const Ending& e : endings)
      if (e.cutscene == played) ending = &e;
    ASSERT_NE(ending, nullptr) << "a game-over cutscene played, not '" << played << "'";
    const size_t subtitle = FindLine("Subtitle: " + ending->subtitle);
    ASSERT_NE(subtitle, std::string::npos) << log.Text();
    EXPECT_LT(subtitle, screen) << "the cutscene's subtitle comes before the screen";
    EXPECT_EQ(log.Lines()[screen].text.substr(log.Lines()[screen].text.find("Game over: ")),
              "Game over: " + ending->screen);
    ASSERT_TRUE(StepUntil([&] { return FindLine("Loaded scene is Menu", screen) != std::string::npos; }, 60 * 30))
        << "back at the main menu\n" << log.Text();
  }

  Engine::GameObject& Guard() { return *runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>()->Enemies()[0]; }
  State GuardState() { return Guard().GetComponent<Orvalis::Game::IA::IAI>()->EnemyBehaviour()->MyState(); }

  // Walks back and forth, by the keys, close behind the guard on the cement floor, brought back behind it every
  // 2 s (beside it when behind is the climbing wall, where a player climbs in silence), until the
  // guard goes to check.
  bool WalkBehindTheGuardUntilItComesToCheck() {
    Engine::InputDevices& keys = systems.input;
    Engine::GameObject& near = Engine::GameObject::CreateInScene(*runtime.GetSceneByName("Game"), "BehindTheGuard");
    auto onTheFloor = [](glm::vec3 p) {
      return std::abs(p.z) < 5.0f && !(std::abs(p.x + 5.0f) < 1.8f && std::abs(p.z) < 2.8f);
    };
    int frame = 0;
    const bool heard = StepWatchingUntil([&] {
      if (frame % 120 == 0) {
        const Engine::Transform& g = Guard().transform();
        glm::vec3 at = g.Position() - 2.5f * g.Forward();
        if (!onTheFloor(at)) at = g.Position() + 2.5f * g.Right();
        if (!onTheFloor(at)) at = g.Position() - 2.5f * g.Right();
        near.transform().SetPosition({at.x, 0.7f, at.z});
        player->Teleport(&near.transform());
      }
      const bool ahead = (frame++ / 30) % 2 == 0;
      keys.SetKey(Engine::KeyCode::W, ahead);
      keys.SetKey(Engine::KeyCode::S, !ahead);
      return GuardState() == State::GoToCheckLocation;
    }, 60 * 30);
    keys.SetKey(Engine::KeyCode::W, false);
    keys.SetKey(Engine::KeyCode::S, false);
    return heard;
  }
};

TEST_F(DemoHuntTest, the_guard_hears_checks_sees_chases_and_kills_and_the_last_life_ends_the_game_over) {
  PlayFromTheMainMenu(DifficultyMode::Easy);
  ASSERT_EQ(settings->CurrentGameLifes(), 3);
  ASSERT_TRUE(WalkBehindTheGuardUntilItComesToCheck()) << log.Text();

  // It steps out into the open, 2 m ahead of the guard.
  Engine::GameObject& out = Engine::GameObject::CreateInScene(*runtime.GetSceneByName("Game"), "AheadOfTheGuard");
  const glm::vec3 ahead = Guard().transform().Position() + 2.0f * Guard().transform().Forward();
  out.transform().SetPosition({ahead.x, 0.7f, ahead.z});
  player->Teleport(&out.transform());
  player->TargetBehaviour()->SetIsVisible(true);
  std::vector<State> states;
  ASSERT_TRUE(StepWatchingUntil([&] {
    if (states.empty() || states.back() != GuardState()) states.push_back(GuardState());
    return deaths > 0;
  }, 60 * 30)) << log.Text();
  EXPECT_EQ(states.front(), State::GoToCheckLocation);
  EXPECT_EQ(states.back(), State::FollowPlayer) << "the chase ends in the kill";
  EXPECT_FALSE(player->Alive());
  EXPECT_TRUE(StepWatchingUntil([&] { return lives.back() == 2; }, 60)) << "one life counted";
  // The lamps count the days: the second day has begun, with two lives left.
  ASSERT_TRUE(StepWatchingUntil([&] { return log.Contains("Days: 2 of 3 alarms lit"); }, 60 * 10)) << log.Text();
  EXPECT_NE(FindLine("Lives left: 2"), std::string::npos) << log.Text();

  // The next lives begin with the player in the open, seen at once; the last one ends the game.
  ASSERT_TRUE(StepWatchingUntil([&] { return log.Contains("Game over: "); }, 60 * 90)) << log.Text();
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(lives, (std::vector<std::int32_t>{3, 2, 1, 0}));
  EXPECT_EQ(settings->CurrentGameLifes(), 0);
  EXPECT_NE(FindLine("Days: 3 of 3 alarms lit"), std::string::npos) << "the third day began";
  ExpectTheGameOverPathBackToTheMenu();
}

// Hard has one life: the first kill ends the game.
TEST_F(DemoHuntTest, on_hard_the_first_kill_ends_the_game_over) {
  PlayFromTheMainMenu(DifficultyMode::Hard);
  ASSERT_EQ(settings->CurrentGameLifes(), 1);
  player->TargetBehaviour()->SetIsVisible(true);
  ASSERT_TRUE(StepWatchingUntil([&] { return log.Contains("Game over: "); }, 60 * 60)) << log.Text();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(lives, (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(FindLine("alarms lit"), std::string::npos) << "no day follows the only life";
  ExpectTheGameOverPathBackToTheMenu();
}

}  // namespace
