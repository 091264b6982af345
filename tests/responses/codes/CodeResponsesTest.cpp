// Responses that pick by the drawn code, and the game timer within which a code is entered.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/codes/CodesSceneTest.h"
#include "flow/timer/GameTimer.h"
#include "interaction/Interactable.h"
#include "responses/codes/CodeResponses.h"

namespace Orvalis::Testing {
namespace {

// Checks how a drawn code is turned into a position in a list, then how scene responses use that
// position, and finally the timer that limits the entry of a code. The table test calls
// OptionOfCode() alone, while the scene tests register a password and interact with a lever that
// reads it. The timer tests keep the task returned by an interaction, because its completion shows
// how long the interaction lasted.
struct OptionCase {
  const char* code;
  size_t count;
  int option;  // -1: none
};
class OptionOfCodeTest : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionOfCodeTest, the_code_read_as_a_whole_number_selects_an_option_of_the_list) {
  const OptionCase c = GetParam();
  const auto option = Game::Interaction::OptionOfCode(c.code, c.count);
  if (c.option < 0) EXPECT_FALSE(option.has_value());
  else EXPECT_EQ(option, std::optional<size_t>(static_cast<size_t>(c.option)));
}

// Options count from 0, so a list of 3 accepts 0 to 2 and rejects "3". A leading zero does no
// harm: "02" is 2. "12" against 10 options gives none, not option 1 or 2, as the digits are not
// read one by one. Empty, negative, partly numeric and overflowing codes also give none.
INSTANTIATE_TEST_SUITE_P(Codes, OptionOfCodeTest,
                         testing::Values(OptionCase{"2", 3, 2}, OptionCase{"02", 3, 2}, OptionCase{"3", 3, -1},
                                         OptionCase{"12", 10, -1}, OptionCase{"", 3, -1}, OptionCase{"-1", 3, -1},
                                         OptionCase{"1a", 3, -1}, OptionCase{"99999999999999999999999", 3, -1}));

struct CodeResponsesTest : CodesSceneTest {
  CodeResponsesTest() {
    // Both responses on the lever read the same password, but there are three groups of objects
    // and only two interactables. Code 2 is therefore valid for the first and out of range for the
    // second.
    LoadSceneJson(R"({"objects": [
      {"name": "A0", "id": "a0", "active": false}, {"name": "B0", "id": "b0", "active": false},
      {"name": "A1", "id": "a1", "active": false}, {"name": "A2", "id": "a2", "active": false}, {"name": "B2", "id": "b2", "active": false},
      {"name": "Door0", "id": "d0", "components": [{"type": "Interactable", "enabledItem": false}]},
      {"name": "Door1", "id": "d1", "components": [{"type": "Interactable", "enabledItem": false}]},
      {"name": "Lever", "components": [{"type": "Interactable"}, {"type": "ActiveGameObjectByPasswordOnInteract", "passwordID": "colour",
        "gameObjects": [{"objects": [{"ref": "a0"}, {"ref": "b0"}]}, {"objects": [{"ref": "a1"}]},
                        {"objects": [{"ref": "a2"}, {"ref": "b2"}]}]},
        {"type": "ActiveInteractableByPasswordOnInteract", "passwordID": "colour", "interactables": [{"ref": "d0"}, {"ref": "d1"}]}]},
      {"name": "Timer", "id": "timer", "components": [{"type": "GameTimer"}]},
      {"name": "Seconds", "id": "seconds", "components": [{"type": "ByDifficultyFloatProvider",
        "valuesByDifficulty": [{"DifficultyMode": "Easy", "Value": 30}, {"DifficultyMode": "Hard", "Value": 10}]}]},
      {"name": "Start", "components": [{"type": "Interactable"}, {"type": "InitGameTimerOnInteract", "gameTimer": {"ref": "timer"},
        "timerSeconds": {"ref": "seconds"}}]},
      {"name": "Stop", "components": [{"type": "Interactable"}, {"type": "CancelGameTimerOnInteract", "gameTimer": {"ref": "timer"}}]}]})");
    Step();
  }
  Engine::Task<bool> Use(const std::string& name) { return On<Game::Interaction::Interactable>(name).Interact({}); }
  // Lists the active objects in a fixed order, separated by spaces, so one string comparison also
  // catches objects that should have stayed off.
  std::string Active() {
    std::string active;
    for (const char* name : {"A0", "B0", "A1", "A2", "B2"})
      if (Find(name).ActiveSelf()) active += std::string(active.empty() ? "" : " ") + name;
    return active;
  }
};

TEST_F(CodeResponsesTest, the_drawn_code_picks_which_objects_and_which_interactable_are_switched_on) {
  passwords.RegisterPassword("colour", "1");
  Use("Lever").Forget();
  EXPECT_EQ(Active(), "A1");
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Door0").Enabled());
  EXPECT_TRUE(On<Game::Interaction::Interactable>("Door1").Enabled());
  passwords.RegisterPassword("colour", "2");  // the next game's code
  Use("Lever").Forget();
  // A1 is still on from the previous code: the response switches its group on and does not switch
  // the others off.
  EXPECT_EQ(Active(), "A1 A2 B2") << "no interactable for 2: nothing more";
  // Out of range for both lists. Reading only a digit of it would pick option 1 or 2, but Door1
  // and those groups are on already, so what this shows is that nothing else is switched on.
  passwords.RegisterPassword("colour", "12");
  Use("Lever").Forget();
  EXPECT_EQ(Active(), "A1 A2 B2");
}

TEST_F(CodeResponsesTest, the_timer_runs_for_the_difficulty_s_seconds_and_a_cancel_ends_the_interaction_that_started_it) {
  // Set before the start, since the seconds depend on the difficulty: 10 for Hard, 30 for Easy.
  settings.SetDifficultyMode(Data::DifficultyMode::Hard);
  auto& timer = On<Game::GameTimer>("Timer");
  float began = 0.0f;
  Engine::Subscription s = timer.OnTimerBegin.Add([&](float seconds) { began = seconds; });
  Engine::Task<bool> run = Use("Start");
  EXPECT_FLOAT_EQ(began, 10.0f);
  StepSeconds(5.0);
  EXPECT_FALSE(run.IsCompleted()) << "the interaction lasts as long as the timer";
  EXPECT_TRUE(On<Game::Interaction::Interactable>("Start").RespondingToInteraction());
  Use("Stop").Forget();
  // Only about 5.1 of the 10 seconds have passed by now, so the interaction can have ended only
  // through the cancel.
  StepSeconds(0.1);
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_FALSE(timer.TimeRunning());
}

TEST_F(CodeResponsesTest, a_timer_that_already_runs_is_not_restarted_and_the_second_start_ends_at_once) {
  auto& timer = On<Game::GameTimer>("Timer");
  int begins = 0;
  Engine::Subscription s = timer.OnTimerBegin.Add([&](float) { ++begins; });
  // Started directly and without waiting, so the timer is already running when the Start object is
  // used. This gives the one begin that is counted; a restart would make it 2.
  timer.InitTimer(20.0f, {}).Forget();
  Engine::Task<bool> second = Use("Start");
  EXPECT_TRUE(second.IsCompleted());
  EXPECT_EQ(begins, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
