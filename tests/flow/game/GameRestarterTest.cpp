// The restarter only broadcasts the game's boundaries: each operation raises its own event.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/game/GameRestarter.h"
#include "support/SceneTest.h"

namespace Orvalis::Game {
namespace {

using Lines = std::vector<std::string>;

struct GameRestarterTest : Engine::Testing::SceneTest {
  GameRestarter& restarter = Add<GameRestarter>();
  // Event names in the order they were raised, so one comparison checks both what was heard and
  // its order.
  Lines heard;
};

// An event with no listeners is a normal state, so the log must stay empty as well.
TEST_F(GameRestarterTest, raising_with_no_listener_does_nothing_and_reports_nothing) {
  restarter.StartGame();
  restarter.StartLevel();
  restarter.EndLevel();
  restarter.EndGame();
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(GameRestarterTest, a_listener_hears_only_what_is_raised_after_it_subscribed) {
  IGameRestarter& game = restarter;
  game.StartGame();
  game.StartLevel();
  // Subscribed during the game, after its StartLevel.
  auto start = game.OnStartGame.Add([&] { heard.push_back("StartGame"); });
  auto level = game.OnStartLevel.Add([&] { heard.push_back("StartLevel"); });
  auto end = game.OnEndGame.Add([&] { heard.push_back("EndGame"); });
  // The start events raised before subscribing are not replayed; only this one arrives.
  game.EndGame();
  EXPECT_EQ(heard, (Lines{"EndGame"}));

  // The same subscriptions carry over into the next game, and the earlier EndGame stays first in
  // the list.
  game.StartGame();
  game.StartLevel();
  EXPECT_EQ(heard, (Lines{"EndGame", "StartGame", "StartLevel"}));
}

}  // namespace
}  // namespace Orvalis::Game
