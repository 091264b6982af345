// The tutorial sequence: it prepares the level, plays its steps in order, waits for its end event
// or the end of the game, and gives the level back, answering false after a kill or a quit.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "hints/tutorial/ControlTutorials.h"
#include "hints/tutorial/Tutorial.h"
#include "interaction/Interactable.h"

namespace Orvalis::Game::Tutorial {
namespace {

using ::testing::ElementsAre;

// A movement step, then a stand-up step; a door kept out of use and a sign shown meanwhile.
constexpr const char* Level = R"(
  {"name": "Move", "components": [{"type": "PlayerMovementControlTutorial"}]},
  {"name": "Up", "components": [{"type": "StandUpControlTutorial"}]},
  {"name": "Door", "components": [{"type": "Interactable"}]},
  {"name": "Sign", "active": false},
  {"name": "Tutorial", "components": [{"type": "Tutorial", "playerBeginStandUp": true,
     "miniTutorials": [{"path": "Move"}, {"path": "Up"}], "interactablesToDisable": [{"path": "Door"}],
     "objectsToActive": [{"path": "Sign"}], "eventsToFailOnBeginTutorial": ["DoorOpen"],
     "startTutorialMessage": "tuto_start", "endTutorialMessage": "tuto_end", "eventToEndTutorial": "TutorialDone",
     "endTutorialSound": "Fanfare"}]})";

class TutorialSequenceTest : public Testing::TutorialSceneTest {
 public:
  Tutorial* tutorial = nullptr;
  void BuildSequence(std::string level = Level) {
    BuildTutorial(level);
    tutorial = &Get<Tutorial>("Tutorial");
  }
  bool DoorEnabled() { return Get<Interaction::Interactable>("Door").Enabled(); }
  bool SignShown() { return Get<Engine::Transform>("Sign").gameObject().ActiveSelf(); }
  void Achieve(const std::string& name) { events->GetCheckableEvent(name)->Achieve(); }
};

TEST_F(TutorialSequenceTest, plays_its_steps_in_order_then_waits_for_the_end_event_and_gives_the_level_back) {
  BuildSequence();
  int fails = 0;
  events->GetCheckableEvent("DoorOpen")->OnFail.AddForever([&] { ++fails; });
  Achieve("TutorialDone");  // before the run listens: not counted
  Engine::Task<bool> run = tutorial->PlayGameSequence({});
  EXPECT_EQ(Message(), "Tutorial");
  EXPECT_THAT(input->calls, ElementsAre("HideMovement", "ShowMovePlayer"));
  EXPECT_EQ(fails, 1);  // failed although it was not achieved
  EXPECT_FALSE(DoorEnabled());
  EXPECT_TRUE(SignShown());
  EXPECT_EQ(controls.standUp.shows, 0);

  controls.stick.Press();
  EXPECT_EQ(controls.standUp.shows, 1);
  controls.standUp.Press();
  Step(10);
  EXPECT_FALSE(run.IsCompleted());  // every step done, the end event still awaited

  Achieve("TutorialDone");
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_TRUE(run.Result());
  EXPECT_EQ(Message(), "Tutorial done");
  EXPECT_THAT(audio->played, ElementsAre("Fanfare"));
  EXPECT_TRUE(DoorEnabled());
  EXPECT_FALSE(SignShown());
}

TEST_F(TutorialSequenceTest, the_end_during_a_step_lets_the_remaining_steps_play_first) {
  BuildSequence();
  Engine::Task<bool> run = tutorial->PlayGameSequence({});
  restarter->EndGame();  // the game's end completes it too
  EXPECT_FALSE(run.IsCompleted());
  controls.stick.Press();
  EXPECT_EQ(controls.standUp.shows, 1);
  EXPECT_FALSE(run.IsCompleted());
  controls.standUp.Press();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_TRUE(run.Result());
}

TEST_F(TutorialSequenceTest, a_kill_stops_the_run_after_the_step_in_progress_without_end_message_or_sound) {
  BuildSequence();
  Engine::Task<bool> run = tutorial->PlayGameSequence({});
  player->alive = false;  // as a kill leaves the player
  player->OnKilledByEnemy.Raise();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.Result());
  EXPECT_EQ(controls.standUp.shows, 0);  // the next step never played
  EXPECT_EQ(Message(), "Tutorial");
  EXPECT_TRUE(audio->played.empty());
  EXPECT_TRUE(DoorEnabled());
  EXPECT_FALSE(SignShown());
}

TEST_F(TutorialSequenceTest, steps_are_skipped_while_the_player_is_not_alive) {
  BuildSequence();
  player->alive = false;
  Engine::Task<bool> run = tutorial->PlayGameSequence({});
  EXPECT_THAT(input->calls, ElementsAre("HideMovement"));
  EXPECT_EQ(controls.standUp.shows, 0);
  tutorial->QuitTutorial();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.Result());
  tutorial->QuitTutorial();  // between runs: nothing
  EXPECT_TRUE(DoorEnabled());
}

TEST_F(TutorialSequenceTest, an_empty_end_message_shows_nothing_but_the_end_sound_plays) {
  std::string level = Level;
  level.replace(level.find(R"("tuto_end")"), 10, R"("")");
  BuildSequence(level);
  Engine::Task<bool> run = tutorial->PlayGameSequence({});
  controls.stick.Press();
  controls.standUp.Press();
  Achieve("TutorialDone");
  ASSERT_TRUE(run.IsCompleted() && run.Result());
  EXPECT_EQ(Message(), "Tutorial");
  EXPECT_THAT(audio->played, ElementsAre("Fanfare"));
}

TEST_F(TutorialSequenceTest, without_steps_it_waits_for_the_end_of_the_game) {
  BuildSequence(R"({"name": "Door", "components": [{"type": "Interactable"}]},
    {"name": "Tutorial", "components": [{"type": "Tutorial", "eventToEndTutorial": "TutorialDone"}]})");
  Engine::Task<bool> run = tutorial->PlayGameSequence({});
  EXPECT_FALSE(run.IsCompleted());
  restarter->EndGame();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_TRUE(run.Result());
}

}  // namespace
}  // namespace Orvalis::Game::Tutorial
