// Digit-by-digit code entry: numbered signals compared with the next digit of the lock's code,
// right digits shown on an objects shower, the announcements and their reactions, the pause
// before the entry starts over.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodesSceneTest.h"
#include "core/utils/ICopyMaker.h"
#include "interaction/Interactable.h"
#include "interaction/codes/CodePasswordGenerator.h"
#include "interaction/codes/ShowPasswordInputByCheckers.h"
#include "platform/reflection/Reflection.h"
#include "world/environment/IChecker.h"
#include "world/environment/IMovementController.h"

namespace Orvalis::Testing {

// A numbered signal as the level's pads raise it.
class NumberPad final : public Engine::Component, public Game::Environment::IChecker {
 public:
  static void Reflect(Engine::TypeBuilder<NumberPad>& t) { t.Field("checkerID", &NumberPad::checkerID); }
  // Runs its listeners inside the call: the tests read what was heard right after a press, with no
  // step in between.
  void Check() override { OnCheck.Raise(checkerID); }
  std::int32_t checkerID = 0;
};
BRASK_REGISTER_COMPONENT(NumberPad);

// Counts the copies asked of it.
class CountingCopyMaker final : public Engine::Component, public Utils::ICopyMaker {
 public:
  static void Reflect(Engine::TypeBuilder<CountingCopyMaker>&) {}
  Engine::GameObject* MakeCopy() override {
    ++copies;
    // Null means no object is added to the scene; the tests read the count alone.
    return nullptr;
  }
  int copies = 0;
};
BRASK_REGISTER_COMPONENT(CountingCopyMaker);

// Writes down what the code locks ask of a moving part.
class RecordingMover final : public Engine::Component, public Game::Environment::IMovementController {
 public:
  static void Reflect(Engine::TypeBuilder<RecordingMover>&) {}
  float Speed() const override { return speed; }
  void AddSpeed(float value) override { speed += value; }
  void SetSpeed(float value) override { speed = value; }
  float InitialSpeed() const override { return 1.0f; }
  // Ignored on purpose of the interface: InitialSpeed() stays 1, the value speed starts from.
  void SetInitialSpeed(float) override {}
  void PauseMovementForSeconds(float seconds) override { pauses.push_back(seconds); }
  float speed = 1.0f;
  // One entry per call, so the list tells both how many pauses were asked and how long each was.
  std::vector<float> pauses;
};
BRASK_REGISTER_COMPONENT(RecordingMover);

namespace {

using Game::Interaction::ShowPasswordInputByCheckers;

// The base fixture supplies the passwords, settings, audio and log that the tests read. Build
// fills enterer and listening; a test that loads its own scene instead leaves enterer null.
struct DigitEntryTest : CodesSceneTest {
  ShowPasswordInputByCheckers* enterer = nullptr;
  std::vector<std::string> heard;
  Engine::Subscriptions listening;

  // Pads 0 to 9, a lock whose shower has four places of ten objects ("P<place>D<digit>"), a
  // one-second pause, and the given reactions on the lock.
  void Build(const std::string& reactions = "", const std::string& extraObjects = "") {
    // The two arguments are pasted into the JSON as they are. Reactions follow the shower in the
    // lock's component list, so they must begin with a comma; extra objects stand before the lock
    // in the object list, so they must end with one.
    std::string pads, lists, objects, checkers;
    for (int d = 0; d < 10; ++d) {
      const std::string id = "pad" + std::to_string(d);
      // The pad's checkerID is the digit it stands for: d = 3 gives the object "Pad3" with id
      // "pad3" and checkerID 3. The trailing comma is valid because the lock always comes last in
      // the list.
      pads += R"({"name": "Pad)" + std::to_string(d) + R"(", "id": ")" + id + R"(", "components": [{"type": "NumberPad", "checkerID": )" +
              std::to_string(d) + "}]},";
      checkers += std::string(d ? "," : "") + R"({"ref": ")" + id + R"("})";
    }
    for (int p = 0; p < 4; ++p) {
      std::string list;
      for (int d = 0; d < 10; ++d) {
        const std::string name = "P" + std::to_string(p) + "D" + std::to_string(d);
        // Every digit object starts inactive, so Shown() gives "----" before the first right
        // digit.
        objects += R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "active": false},)";
        // The comma goes before each entry but the first, since JSON allows none after the last.
        // The position in this list is the digit: entry 7 of place 2 is "P2D7".
        list += std::string(d ? "," : "") + R"({"ref": ")" + name + R"("})";
      }
      lists += std::string(p ? "," : "") + R"({"GameObjects": [)" + list + "]}";
    }
    LoadSceneJson(R"({"objects": [)" + pads + objects + extraObjects +
                  R"({"name": "Lock", "components": [
        {"type": "ShowPasswordInputByCheckers", "passwordID": "lock", "secondsBeforeReset": 1, "checkers": [)" +
                  checkers + R"(]},
        {"type": "GameObjectsPasswordShower", "gameObjectsToShow": [)" +
                  lists + "]}" + reactions + "]}]}");
    Step();
    enterer = &On<ShowPasswordInputByCheckers>("Lock");
    // These handlers append to heard as the events are raised, so the list keeps the order of
    // announcements across all four events.
    listening += enterer->OnDigitEnteredRight.Add([this] { heard.push_back("right"); });
    listening += enterer->OnDigitEnteredWrong.Add([this] { heard.push_back("wrong"); });
    listening += enterer->OnDigitEntered.Add([this] { heard.push_back("digit"); });
    listening += enterer->OnPasswordEntered.Add([this] { heard.push_back("code"); });
  }
  void Pads(const std::string& digits) {
    // Appends the character itself to the name, so '4' finds "Pad4"; characters other than 0 to 9
    // have no pad. No step runs between presses, so the whole string is entered within one frame.
    for (char d : digits) On<NumberPad>(std::string("Pad") + d).Check();
  }
  // The digit shown at each place, "-" where none is.
  std::string Shown() {
    std::string shown;
    for (int p = 0; p < 4; ++p) {
      // The scan does not stop at the first active object: with two digits active at one place,
      // the higher one would be returned.
      char at = '-';
      for (int d = 0; d < 10; ++d)
        if (Find("P" + std::to_string(p) + "D" + std::to_string(d)).ActiveSelf()) at = static_cast<char>('0' + d);
      shown += at;
    }
    return shown;
  }
};

TEST_F(DigitEntryTest, a_code_entered_right_announces_every_digit_then_the_code_and_starts_over_after_the_pause) {
  passwords.RegisterPassword("lock", "4071");
  Build(R"(, {"type": "PlaySoundOnDigitEnteredRight", "audioName": "Click"},
            {"type": "PlaySoundOnPasswordEntered", "audioName": "Unlock"})");
  Pads("407");
  // Each right digit appears as soon as it is pressed; the fourth place is still empty.
  EXPECT_EQ(Shown(), "407-");
  Pads("1");
  // A digit gives two entries, its verdict and then "digit", and the code is announced after the
  // last pair: 4 x 2 + 1 = 9 entries.
  EXPECT_EQ(heard, (std::vector<std::string>{"right", "digit", "right", "digit", "right", "digit", "right", "digit", "code"}));
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Click", "Click", "Click", "Click", "Unlock"}));
  // The finished code stays on show, because no time has passed since the last press.
  EXPECT_EQ(Shown(), "4071");
  // Just over the one second of secondsBeforeReset, so the reset has run by now.
  StepSeconds(1.1);
  EXPECT_EQ(Shown(), "----");
  EXPECT_EQ(enterer->CurrentNDigit(), 0);
  Pads("4");
  EXPECT_EQ(Shown(), "4---") << "the next digit counts as the first";
}

TEST_F(DigitEntryTest, a_wrong_digit_keeps_what_was_shown_until_the_pause_ends_then_clears_everything) {
  passwords.RegisterPassword("lock", "4071");
  Build(R"(, {"type": "PlaySoundOnDigitEnteredWrong", "audioName": "Buzz"})");
  // 4 matches the first digit of 4071; 5 is then compared with 0 and is wrong.
  Pads("45");
  EXPECT_EQ(heard, (std::vector<std::string>{"right", "digit", "wrong", "digit"}));
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Buzz"}));
  // The wrong 5 is not shown, and it does not use up the second place either: the 0 pressed below
  // still counts as the second digit.
  EXPECT_EQ(Shown(), "4---");
  StepSeconds(0.5);
  Pads("0");  // handled as usual during the pause: the second digit
  EXPECT_EQ(Shown(), "40--");
  // 0.5 + 0.6 = 1.1 s since the wrong digit, but only 0.6 s since the right 0. The clearing
  // therefore shows that the pause runs from the wrong digit and that a later right one neither
  // cancels nor restarts it.
  StepSeconds(0.6);
  EXPECT_EQ(Shown(), "----") << "the pending reset clears the whole entry";
  Pads("4");
  EXPECT_EQ(Shown(), "4---");
}

TEST_F(DigitEntryTest, digits_after_a_complete_code_are_ignored_until_the_entry_starts_over) {
  // A code shorter than the shower: two digits complete it and the last two places stay empty.
  passwords.RegisterPassword("lock", "40");
  Build();
  Pads("40");
  heard.clear();
  // At the start of an entry the 4 would be right and the 7 wrong, so silence here covers both
  // verdicts.
  Pads("47");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Shown(), "40--");
  StepSeconds(1.1);
  Pads("4");
  EXPECT_EQ(heard, (std::vector<std::string>{"right", "digit"}));
}

TEST_F(DigitEntryTest, with_no_code_drawn_for_its_id_every_digit_is_ignored_with_a_warning) {
  Build();
  Pads("12");
  EXPECT_TRUE(heard.empty());
  // One warning for each of the two presses; the lock does not fall silent after the first.
  EXPECT_EQ(log.Count("no code is drawn for 'lock'"), 2u) << log.Text();
}

TEST_F(DigitEntryTest, a_complete_code_that_draws_again_makes_the_next_entry_compare_with_the_new_code) {
  // The reaction on the lock refers to the generator by its id "gen", which the extra object
  // carries.
  Build(R"(, {"type": "GenerateCodePasswordOnPasswordEntered", "codePasswordGenerator": {"ref": "gen"}})",
        R"({"name": "Generator", "id": "gen", "components": [{"type": "CodePasswordGenerator", "passwordID": "lock",
            "minValue": 0, "maxValue": 10, "passwordLenghtValue": 2}]},)");
  auto& generator = On<Game::Interaction::CodePasswordGeneratorBasic>("Generator");
  // No code was registered by hand, so the first one is drawn here, after the scene is built. The
  // lock must look the code up later than its own start for this to work.
  generator.GeneratePassword();
  const std::string first = Code("lock");
  Pads(first);
  // Read without a step: the reaction has already drawn the new code inside the last press.
  const std::string second = Code("lock");
  // With equal codes the rest would prove nothing, since the old code would be accepted as well,
  // so the test stops here.
  ASSERT_NE(second, first);
  // The finished entry ignores digits until its pause ends, so the second code can only be entered
  // after it.
  StepSeconds(1.1);
  heard.clear();
  Pads(second);
  EXPECT_EQ(heard, (std::vector<std::string>{"right", "digit", "right", "digit", "code"}));
}

TEST_F(DigitEntryTest, reactions_change_the_moving_part_copy_by_difficulty_and_lock_the_pad_for_a_while) {
  passwords.RegisterPassword("lock", "12");
  // Both providers list a value for Hard alone: 0.5 for the added speed and 5 for the number of
  // copies.
  settings.SetDifficultyMode(Data::DifficultyMode::Hard);
  Build(R"(, {"type": "AddSpeedOnDigitEnteredRight", "movementController": {"ref": "mover"}, "addSpeedValues": {"ref": "adds"}},
            {"type": "SetSpeedOnDigitEnteredWrong", "movementController": {"ref": "mover"}, "speedValue": 0.25},
            {"type": "PauseMovementControllerOnDigitEntered", "movementController": {"ref": "mover"}, "secondsToPause": 2},
            {"type": "CopyNObjectsByDifficultOnDigitEnterWrong", "copyMakers": [{"ref": "c0"}, {"ref": "c1"}, {"ref": "c2"}],
             "nCopies": {"ref": "copies"}},
            {"type": "DisableInteractableForSecondsOnDigitEntered", "interactableToDisable": {"ref": "button"}, "secondsToDisable": 3})",
        R"({"name": "Mover", "id": "mover", "components": [{"type": "RecordingMover"}]},
           {"name": "Adds", "id": "adds", "components": [{"type": "ByDifficultyFloatProvider",
             "valuesByDifficulty": [{"DifficultyMode": "Hard", "Value": 0.5}]}]},
           {"name": "Copies", "id": "copies", "components": [{"type": "ByDifficultyIntProvider",
             "valuesByDifficulty": [{"DifficultyMode": "Hard", "Value": 5}]}]},
           {"name": "C0", "id": "c0", "components": [{"type": "CountingCopyMaker"}]},
           {"name": "C1", "id": "c1", "components": [{"type": "CountingCopyMaker"}]},
           {"name": "C2", "id": "c2", "components": [{"type": "CountingCopyMaker"}]},
           {"name": "Button", "id": "button", "components": [{"type": "Interactable"}]},)");
  auto& mover = On<RecordingMover>("Mover");
  auto& button = On<Game::Interaction::Interactable>("Button");
  Pads("1");
  // The starting 1.0 plus the 0.5 given for Hard.
  EXPECT_FLOAT_EQ(mover.speed, 1.5f);
  EXPECT_FALSE(button.Enabled());
  // The code is 12, so 3 is wrong as the second digit.
  Pads("3");
  // The wrong digit replaces the speed instead of adding to it; an addition would give 1.75.
  EXPECT_FLOAT_EQ(mover.speed, 0.25f);
  // The pause reaction answers any digit: one entry comes from the right 1 and one from the wrong
  // 3.
  EXPECT_EQ(mover.pauses, (std::vector<float>{2.0f, 2.0f}));
  for (const char* maker : {"C0", "C1", "C2"}) EXPECT_EQ(On<CountingCopyMaker>(maker).copies, 1) << "five asked, three makers";
  // 2.9 s falls short of the 3 s lock-out and the 0.2 s below passes it. Both digits were pressed
  // in the same frame, so both lock-outs end together.
  StepSeconds(2.9);
  EXPECT_FALSE(button.Enabled());
  StepSeconds(0.2);
  EXPECT_TRUE(button.Enabled());
}

TEST_F(DigitEntryTest, without_a_shower_reports_are_ignored) {
  passwords.RegisterPassword("lock", "1");
  // The lock has no GameObjectsPasswordShower. Its code is the single digit 1, so one handled
  // press would complete it and play the sound; silence shows the report was dropped.
  LoadSceneJson(R"({"objects": [{"name": "Pad1", "id": "pad1", "components": [{"type": "NumberPad", "checkerID": 1}]},
    {"name": "Lock", "components": [{"type": "ShowPasswordInputByCheckers", "passwordID": "lock", "checkers": [{"ref": "pad1"}]},
      {"type": "PlaySoundOnPasswordEntered", "audioName": "Unlock"}]}]})");
  Step();
  On<NumberPad>("Pad1").Check();
  EXPECT_TRUE(audio.played.empty());
}

}  // namespace
}  // namespace Orvalis::Testing
