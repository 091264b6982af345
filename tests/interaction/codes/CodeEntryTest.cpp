// Entering codes: the in-world keypad with its keys and standard listener, and the lock that
// opens the code-entry screen, in small scenes stepped at the fixed delta.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodesSceneTest.h"
#include "core/views/View.h"
#include "interaction/codes/CodeScreen.h"
#include "interaction/codes/InteractableEnterCode.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "world/puzzles/IEnterCodeView.h"

namespace Orvalis::Testing {

// A global list that outlives each test. The `JournalResponse` component on the gate writes to it,
// so `EnterCodeTest` clears it before loading its scene.
extern std::vector<std::string> journal;

namespace {

using Game::Interaction::CodeScreen;
using Game::Interaction::Interactable;

// ---- The keypad ------------------------------------------------------------------------------

struct KeypadTest : CodesSceneTest {
  CodeScreen* screen = nullptr;
  // Each code announced by the enter key, right or wrong, in order.
  std::vector<std::string> entered;
  // Kept as a member so that the listener stays subscribed for the whole test.
  Engine::Subscription onEntered;

  // A keypad of four places with keys 1, 2, 3, "45" (a key of two characters), clear and enter.
  KeypadTest() {
    // The code repeats a digit, so opening the lock also needs the same key to work twice.
    passwords.RegisterPassword("keypad", "1231");
    // Keys, clear and enter all refer to the one screen, and the listener that checks the code
    // sits on the screen's own object. `codeLength` matches the number of labels.
    LoadSceneJson(R"({"objects": [
      {"name": "L0", "id": "l0", "components": [{"type": "Text"}]}, {"name": "L1", "id": "l1", "components": [{"type": "Text"}]},
      {"name": "L2", "id": "l2", "components": [{"type": "Text"}]}, {"name": "L3", "id": "l3", "components": [{"type": "Text"}]},
      {"name": "Screen", "id": "screen", "components": [{"type": "CodeScreen", "codeLength": 4,
        "codeLabels": [{"ref": "l0"}, {"ref": "l1"}, {"ref": "l2"}, {"ref": "l3"}]},
        {"type": "AchieveCheckableEventOnEnterScreenCode", "codeScreen": {"ref": "screen"},
         "eventToAchieveOnValidateCode": "KeypadOpened", "passwordID": "keypad"}]},
      {"name": "Key1", "components": [{"type": "Interactable"}, {"type": "AddCaracterToCodeScreenOnInteract", "caracter": "1", "codeScreen": {"ref": "screen"}}]},
      {"name": "Key2", "components": [{"type": "Interactable"}, {"type": "AddCaracterToCodeScreenOnInteract", "caracter": "2", "codeScreen": {"ref": "screen"}}]},
      {"name": "Key3", "components": [{"type": "Interactable"}, {"type": "AddCaracterToCodeScreenOnInteract", "caracter": "3", "codeScreen": {"ref": "screen"}}]},
      {"name": "Key45", "components": [{"type": "Interactable"}, {"type": "AddCaracterToCodeScreenOnInteract", "caracter": "45", "codeScreen": {"ref": "screen"}}]},
      {"name": "Clear", "components": [{"type": "Interactable"}, {"type": "ClearCodeScreenOnInteract", "codeScreen": {"ref": "screen"}}]},
      {"name": "Enter", "components": [{"type": "Interactable"}, {"type": "EnterCodeScreenOnInteract", "codeScreen": {"ref": "screen"}}]}]})");
    Step();
    screen = &On<CodeScreen>("Screen");
    onEntered = screen->OnEnteredCode.Add([this](const std::string& code) { entered.push_back(code); });
  }
  // Presses one key per character: 'C' is clear, 'E' is enter, '4' is the "45" key, and 1 to 3 are
  // their own keys. "1232E" thus presses Key1, Key2, Key3, Key2 and Enter. Other characters name
  // no object in the scene.
  void Press(const std::string& keys) {
    for (char key : keys) {
      const std::string name = key == 'C' ? "Clear" : key == 'E' ? "Enter" : key == '4' ? "Key45" : std::string("Key") + key;
      // No step runs between keys, so each press has to finish within its call. A failed assertion
      // leaves only this helper, and the calling test carries on.
      ASSERT_TRUE(On<Interactable>(name).Interact({}).IsCompleted());
    }
  }
  // Brackets make empty places visible: after "12" the result is "[1][2][][]".
  std::string Display() {
    std::string shown;
    for (const char* label : {"L0", "L1", "L2", "L3"}) shown += "[" + On<Engine::Text>(label).GetText() + "]";
    return shown;
  }
};

TEST_F(KeypadTest, keys_fill_the_places_in_order_up_to_the_screen_length_and_clear_empties_it) {
  EXPECT_EQ(Display(), "[][][][]");
  Press("12");
  EXPECT_EQ(Display(), "[1][2][][]");
  Press("312");  // the fifth key is ignored
  EXPECT_EQ(screen->EnteredCode(), "1231");
  EXPECT_EQ(Display(), "[1][2][3][1]");
  Press("C");
  EXPECT_EQ(Display(), "[][][][]");
}

TEST_F(KeypadTest, a_key_of_several_characters_is_cut_to_fit_and_a_full_screen_takes_no_more) {
  Press("123");
  Press("4");  // "45" on three characters: only the "4" fits
  EXPECT_EQ(screen->EnteredCode(), "1234");
  Press("44");
  EXPECT_EQ(screen->EnteredCode(), "1234");
  // Clear, then "45" three times: the first two presses fill the screen with "4545" and the third
  // finds no room.
  Press("C4");
  Press("4");
  Press("4");
  EXPECT_EQ(screen->EnteredCode(), "4545");
}

TEST_F(KeypadTest, a_wrong_code_is_announced_and_stays_shown_and_the_right_one_opens_the_lock_once) {
  auto& opened = events.GetCheckableEvent("KeypadOpened")->OnAchieve;
  int achieves = 0;
  Engine::Subscription count = opened.Add([&] { ++achieves; });
  // Enter does not need a full screen: the empty code is announced too, which is the "" at the
  // head of `entered`.
  Press("E");       // the empty screen
  Press("1232E");   // wrong
  EXPECT_EQ(Display(), "[1][2][3][2]");
  EXPECT_EQ(achieves, 0);
  // The clear is needed because the wrong code still fills all four places, and a full screen
  // ignores further digits.
  Press("C1231E");  // right
  Press("E");       // again: the listener has done its work
  // The screen announces "1231" on both presses of enter, but the event is achieved only once.
  EXPECT_EQ(entered, (std::vector<std::string>{"", "1232", "1231", "1231"}));
  EXPECT_EQ(achieves, 1);
}

TEST_F(KeypadTest, the_code_compared_is_the_one_registered_when_enter_is_pressed) {
  // Typed while "1231" is still the registered code. A comparison made key by key, or against a
  // copy taken at load, would accept it.
  Press("1231");
  passwords.RegisterPassword("keypad", "3333");  // drawn again during play
  Press("E");
  EXPECT_FALSE(events.GetCheckableEvent("KeypadOpened")->Achieved());
  Press("C3333E");
  EXPECT_TRUE(events.GetCheckableEvent("KeypadOpened")->Achieved());
}

// ---- The enter-code lock ---------------------------------------------------------------------

// The code-entry screen as the lock sees it: the test dials and cancels.
class DialScreen final : public Views::View, public Game::Puzzles::IEnterCodeView {
 public:
  // Raises the event whether or not the screen is visible. The tests rely on this to dial after it
  // has hidden and show that the lock has stopped listening.
  void Dial(const std::string& code) { CodeEntered.Raise(code); }
  void Cancel() { CancelEnterCode.Raise(); }
};

struct EnterCodeTest : CodesSceneTest {
  DialScreen& dial = Add<DialScreen>();
  Game::Interaction::InteractableEnterCode* lock = nullptr;

  EnterCodeTest() {
    journal.clear();
    dial.SetCanvasGroup(&dial.gameObject().AddComponent<Engine::CanvasGroup>());  // fades take their time
    // The gate's scene data names no screen; the control scheme's overlays are where this one is
    // made available.
    input.overlays.push_back(&dial);
    // The leading zero matters: codes are text, and "0472" has to match with its zero in place.
    passwords.RegisterPassword("gate", "0472");
    LoadSceneJson(R"({"objects": [{"name": "Gate", "components": [
      {"type": "InteractableEnterCode", "passwordID": "gate", "disableOnInteract": true},
      {"type": "JournalResponse", "label": "gate opens"}]}]})");
    Step();
    lock = &On<Game::Interaction::InteractableEnterCode>("Gate");
  }
  // Starts a use and lets the screen fade in.
  Engine::Task<bool> Use() {
    // The task stays pending while the screen is open, so it is returned for the test to watch
    // instead of being waited for here.
    Engine::Task<bool> use = lock->Interact({});
    StepSeconds(0.3);
    return use;
  }
};

TEST_F(EnterCodeTest, wrong_codes_leave_the_screen_open_and_the_right_one_hides_it_then_runs_the_responses_once) {
  Engine::Task<bool> use = Use();
  EXPECT_TRUE(dial.Visible());
  dial.Dial("0471");
  // The right digits in another order, which must be refused like any other wrong code.
  dial.Dial("4720");
  // Long enough for a hide to have finished, had a wrong code started one.
  StepSeconds(0.3);
  EXPECT_TRUE(dial.Visible());
  EXPECT_FALSE(use.IsCompleted());
  EXPECT_TRUE(journal.empty());
  dial.Dial("0472");
  // No step has run since the dial, so the use completes inside the event itself, ahead of the
  // fade and the responses.
  ASSERT_TRUE(use.IsCompleted());
  EXPECT_TRUE(use.Result());
  EXPECT_TRUE(journal.empty()) << "the responses wait for the screen to hide";
  StepSeconds(0.3);
  EXPECT_FALSE(dial.Visible());
  EXPECT_EQ(journal, (std::vector<std::string>{"gate opens", "gate opens done"}));
  EXPECT_FALSE(lock->Enabled()) << "disableOnInteract";
  // If the lock were still subscribed, the responses would run again and the journal would grow
  // from two entries to four.
  dial.Dial("0472");  // the lock no longer listens
  StepSeconds(0.3);
  EXPECT_EQ(journal.size(), 2u);
}

// A way for a use to end without the right code; each one runs as its own test on a new fixture.
struct EndOfEntry {
  const char* how;
};
class AbandonedEntryTest : public EnterCodeTest, public testing::WithParamInterface<EndOfEntry> {};

TEST_P(AbandonedEntryTest, a_cancel_or_a_death_by_an_enemy_hides_the_screen_with_no_effect_and_the_lock_can_be_used_again) {
  // Copied into a string so that the comparison below is by text; two `const char*` would be
  // compared by address.
  const std::string how = GetParam().how;
  Engine::Task<bool> use = Use();
  if (how == "cancel") dial.Cancel();
  else player.OnKilledByEnemy.Raise();
  // An abandoned use still has to complete, or code awaiting it would wait for ever. Its result is
  // not checked here.
  ASSERT_TRUE(use.IsCompleted());
  StepSeconds(0.3);
  EXPECT_FALSE(dial.Visible());
  dial.Dial("0472");  // nobody listens any more
  StepSeconds(0.3);
  EXPECT_TRUE(journal.empty());
  // The gate has `disableOnInteract` set, yet stays enabled: only a successful entry uses it up.
  EXPECT_TRUE(lock->Enabled());
  Engine::Task<bool> again = Use();
  EXPECT_TRUE(dial.Visible());
  dial.Dial("0472");
  StepSeconds(0.3);
  // Exactly two entries: the abandoned use left no listener behind that would run the responses a
  // second time.
  EXPECT_EQ(journal, (std::vector<std::string>{"gate opens", "gate opens done"}));
}

INSTANTIATE_TEST_SUITE_P(Ends, AbandonedEntryTest, testing::Values(EndOfEntry{"cancel"}, EndOfEntry{"killed"}));

TEST_F(EnterCodeTest, the_code_that_opens_is_the_one_drawn_for_the_current_game) {
  // Replaces "0472" after the scene has loaded, so a lock that had kept the code from load time
  // would fail this test.
  passwords.RegisterPassword("gate", "9999");
  Use().Forget();
  dial.Dial("0472");
  StepSeconds(0.3);
  EXPECT_TRUE(journal.empty());
  // Dialled in the same use: the refused code left the screen open and the lock listening.
  dial.Dial("9999");
  StepSeconds(0.3);
  EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace Orvalis::Testing
