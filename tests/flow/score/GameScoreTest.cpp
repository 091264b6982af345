// A puzzle's score: totals, the objects that show it, the target-score win condition and the
// reactions to a win.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowDoubles.h"
#include "flow/FlowSceneTest.h"
#include "flow/score/GameScore.h"
#include "flow/score/MaxScoreWinCondition.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Orvalis::Game {
namespace {

// Builds one puzzle whose goal can carry any reaction components, then drives it through the
// score: AddScore updates the total, the shower and the goal follow, and a win sets off the
// reactions.
class GameScoreTest : public Testing::FlowSceneTest {
 public:
  // A score "Score", a "Goal" winning at 3 with the given reaction components, and four lamps.
  void BuildPuzzle(const std::string& reactions) {
    // The reactions are pasted into the component list of Goal right after the win condition, so a
    // non-empty text has to begin with a comma.
    Build(R"({"objects": [
        {"name": "Score", "components": [{"type": "GameScore"}]},
        {"name": "Show0"}, {"name": "Show1"}, {"name": "Hide0"}, {"name": "Hide1"},
        {"name": "Shower", "components": [{"type": "GameObjectsScoreShower", "gameScore": {"path": "Score"},
            "gameObjectsToShowScore": [{"path": "Show0"}, {"path": "Show1"}],
            "gameObjectsToHideScore": [{"path": "Hide0"}, {"path": "Hide1"}]}]},
        {"name": "Door", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Lever", "components": [{"type": "InteractableBody"}]},
        {"name": "Goal", "components": [{"type": "MaxScoreWinCondition", "gameScore": {"path": "Score"},
            "maxScore": 3})" + reactions + "]}]}");
    Step();
    // Counts the wins next to whatever reactions the goal carries, so a test can tell a missing
    // win from a reaction that did nothing.
    wins = goal().OnWin.Add([this] { ++winCount; });
  }
  GameScore& score() { return At<GameScore>("Score"); }
  MaxScoreWinCondition& goal() { return At<MaxScoreWinCondition>("Goal"); }
  // The order is Show0, Show1, Hide0, Hide1, the same as in the expected lists.
  std::vector<bool> Lamps() {
    std::vector<bool> active;
    for (const char* name : {"Show0", "Show1", "Hide0", "Hide1"}) active.push_back(Find(name).ActiveSelf());
    return active;
  }

  int winCount = 0;
  Engine::Subscription wins;
};

TEST_F(GameScoreTest, the_target_wins_on_every_update_at_or_above_it) {
  BuildPuzzle("");
  // The totals run 1, 2, 3, 4, 1 against a target of 3: the updates to 3 and 4 each win, and the
  // fall to 4 - 3 = 1 does not.
  std::vector<int> totals;
  auto updates = score().OnUpdateScore.Add([&](int total) { totals.push_back(total); });
  score().AddScore(1);
  score().AddScore(1);
  EXPECT_EQ(winCount, 0);
  score().AddScore(1);
  EXPECT_EQ(winCount, 1);
  score().AddScore(1);
  EXPECT_EQ(winCount, 2);
  score().AddScore(-3);
  EXPECT_EQ(winCount, 2);
  EXPECT_EQ(totals, (std::vector<int>{1, 2, 3, 4, 1}));
  EXPECT_EQ(score().Score(), 1);
}

struct ShownCase {
  int total;
  std::vector<bool> lamps;  // Show0, Show1, Hide0, Hide1
};
// Lets GoogleTest print a failing case by its total instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ShownCase& c) { return out << "total " << c.total; }
class ScoreShowerTest : public GameScoreTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(ScoreShowerTest, objects_show_the_total) {
  BuildPuzzle("");
  score().AddScore(GetParam().total);
  EXPECT_EQ(Lamps(), GetParam().lamps);
}
// An object at position i changes once the total is above i. A total of 1 switches Show0 on and
// Hide0 off and leaves the second pair alone, 5 looks like 2 because there are just two positions,
// and a negative total looks like zero.
INSTANTIATE_TEST_SUITE_P(Totals, ScoreShowerTest,
                         testing::Values(ShownCase{-1, {false, false, true, true}},
                                         ShownCase{1, {true, false, false, true}},
                                         ShownCase{2, {true, true, false, false}},
                                         ShownCase{5, {true, true, false, false}}));

TEST_F(GameScoreTest, a_reset_raises_an_update_of_zero_even_at_zero_and_the_shower_follows) {
  BuildPuzzle("");
  score().AddScore(2);
  int zeros = 0;
  // Adds one for each update that carries zero. The first reset goes from 2 to 0 and the second
  // from 0 to 0, and both must raise.
  auto updates = score().OnUpdateScore.Add([&](int total) { zeros += total == 0; });
  score().ResetScore();
  score().ResetScore();
  EXPECT_EQ(zeros, 2);
  EXPECT_EQ(Lamps(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(GameScoreTest, an_event_achieved_just_once_is_not_achieved_again_on_a_second_win) {
  // The component text leaves achieveEventJustOnce out, so once is its default; the next test has
  // to set it to false.
  BuildPuzzle(R"(, {"type": "AchieveCheckableEventOnWinCondition", "eventToAchieveOnCheatName": "Solved"})");
  int achieved = 0;
  auto onAchieve = events->GetCheckableEvent("Solved")->OnAchieve.Add([&] { ++achieved; });
  // A total of 3 wins and a total of 4 wins again, so the reaction is called twice.
  score().AddScore(3);
  score().AddScore(1);
  EXPECT_EQ(achieved, 1);
}

TEST_F(GameScoreTest, an_event_achieved_on_every_win_is_achieved_again) {
  BuildPuzzle(R"(, {"type": "AchieveCheckableEventOnWinCondition", "eventToAchieveOnCheatName": "Solved",
                   "achieveEventJustOnce": false})");
  int achieved = 0;
  auto onAchieve = events->GetCheckableEvent("Solved")->OnAchieve.Add([&] { ++achieved; });
  score().AddScore(3);
  score().AddScore(1);
  EXPECT_EQ(achieved, 2);
}

TEST_F(GameScoreTest, a_delayed_push_waits_game_time_and_makes_a_kinematic_body_dynamic_first) {
  BuildPuzzle(R"(, {"type": "AddForceToRigibodyOnWinCondition", "delaySeconds": 1, "rb": {"path": "Door"},
                   "force": [0, 0, 50]})");
  auto& body = At<Engine::Rigidbody>("Door");
  score().AddScore(3);
  EXPECT_EQ(winCount, 1);  // the raise is not held up
  // Stops just short of the one-second delay, and the next wait brings the total to 1.1. The body
  // has to stay kinematic until then.
  StepSeconds(0.9);
  EXPECT_TRUE(body.IsKinematic());
  StepSeconds(0.2);
  EXPECT_FALSE(body.IsKinematic());
}

TEST_F(GameScoreTest, a_delayed_disable_switches_the_interactable_off_after_its_delay) {
  BuildPuzzle(R"(, {"type": "DisableInteractableOnWinCondition", "delaySeconds": 0.5,
                   "interactable": {"path": "Lever"}})");
  auto& lever = At<Orvalis::Testing::InteractableBody>("Lever");
  score().AddScore(3);
  // Checks at 0.4 and 0.6 seconds, on either side of the half-second delay.
  StepSeconds(0.4);
  EXPECT_TRUE(lever.Enabled());
  StepSeconds(0.2);
  EXPECT_FALSE(lever.Enabled());
  EXPECT_TRUE(lever.Component::Enabled());  // the interactable's flag, not the component's
}

TEST_F(GameScoreTest, a_cancelled_application_token_ends_the_delay_early_and_the_reaction_still_acts) {
  BuildPuzzle(R"(, {"type": "AddForceToRigibodyOnWinCondition", "delaySeconds": 30, "rb": {"path": "Door"}})");
  score().AddScore(3);
  tokens->CancelToken();
  // Two steps are far less than the 30 seconds, so the body can be dynamic by now only if the
  // cancelling ended the wait. Here a cancelled delay still leads to the reaction, unlike the
  // mission start events, which a cancelled wait drops.
  Step(2);
  EXPECT_FALSE(At<Engine::Rigidbody>("Door").IsKinematic());
}

TEST_F(GameScoreTest, a_collider_is_enabled_at_once_and_a_reaction_without_a_win_condition_never_reacts) {
  Build(R"({"objects": [
      {"name": "Wall", "components": [{"type": "BoxCollider"}]},
      {"name": "Loose", "components": [{"type": "EnableColliderOnWinCondition", "colliderToEnable": {"path": "Wall"}}]}
  ]})");
  At<Engine::Collider>("Wall").SetEnabled(false);
  // A second Build in the same test adds the puzzle beside Wall and Loose, so the win happens
  // while the loose reaction is in the scene.
  BuildPuzzle(R"(, {"type": "EnableColliderOnWinCondition", "colliderToEnable": {"path": "Door"}})");
  At<Engine::Collider>("Door").SetEnabled(false);
  score().AddScore(3);
  // Checked without a step after the score, so the reaction acts inside the raise itself.
  EXPECT_TRUE(At<Engine::Collider>("Door").Enabled());
  EXPECT_FALSE(At<Engine::Collider>("Wall").Enabled());
  // A reaction with no win condition on its object is accepted silently, without a warning.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

}  // namespace
}  // namespace Orvalis::Game
