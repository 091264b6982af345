// The in-world keypad with its keys and standard listener, in small scenes stepped at the fixed
// delta.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/codes/CodesSceneTest.h"
#include "interaction/codes/CodeScreen.h"
#include "interaction/Interactable.h"
#include "responses/codes/CodeScreenKeys.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Testing {

namespace {

using Game::Interaction::CodeScreen;
using Game::Interaction::Interactable;

// ---- The keypad ------------------------------------------------------------------------------

struct KeypadTest : CodesSceneTest {
  CodeScreen* screen = nullptr;
  std::vector<std::string> entered;
  // Kept as a member so that the subscription lasts for the whole test and not just for the
  // constructor.
  Engine::Subscription onEntered;

  // A keypad of four places with keys 1, 2, 3, "45" (a key of two characters), clear and enter.
  KeypadTest() {
    // This code can be typed with the one-character keys 1, 2 and 3.
    passwords.RegisterPassword("keypad", "1231");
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
  // Each character stands for one key press: C is Clear, E is Enter and 4 is the key that types
  // "45". Any other character must be 1, 2 or 3, the only other keys in the scene.
  void Press(const std::string& keys) {
    for (char key : keys) {
      const std::string name = key == 'C' ? "Clear" : key == 'E' ? "Enter" : key == '4' ? "Key45" : std::string("Key") + key;
      // Each press must complete at once, which is why the tests can press several keys in a row
      // without stepping the scene.
      ASSERT_TRUE(On<Interactable>(name).Interact({}).IsCompleted());
    }
  }
  std::string Display() {
    std::string shown;
    // The brackets keep empty places visible: two digits on four places read "[1][2][][]".
    for (const char* label : {"L0", "L1", "L2", "L3"}) shown += "[" + On<Engine::Text>(label).GetText() + "]";
    return shown;
  }
};

TEST_F(KeypadTest, keys_fill_the_places_in_order_up_to_the_screen_length_and_clear_empties_it) {
  EXPECT_EQ(Display(), "[][][][]");
  Press("12");
  EXPECT_EQ(Display(), "[1][2][][]");
  // Typed after "12", so 3 and 1 fill the last two places and 2 is the key too many.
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
  // After the clear two presses of "45" fill the four places, and the third adds nothing.
  Press("C4");
  Press("4");
  Press("4");
  EXPECT_EQ(screen->EnteredCode(), "4545");
}

TEST_F(KeypadTest, a_wrong_code_is_announced_and_stays_shown_and_the_right_one_opens_the_lock_once) {
  auto& opened = events.GetCheckableEvent("KeypadOpened")->OnAchieve;
  int achieves = 0;
  Engine::Subscription count = opened.Add([&] { ++achieves; });
  // Enter raises the event whatever the screen holds, so the empty screen adds "" to the list of
  // entered codes.
  Press("E");       // the empty screen
  Press("1232E");   // wrong
  EXPECT_EQ(Display(), "[1][2][3][2]");
  EXPECT_EQ(achieves, 0);
  // The clear is needed first: the wrong code still fills all four places and the new digits would
  // be ignored.
  Press("C1231E");  // right
  Press("E");       // again: the listener has done its work
  // Four presses of Enter give four announcements, while the event is achieved by the third alone.
  // The screen goes on announcing after the lock is open, and it is the listener that stops.
  EXPECT_EQ(entered, (std::vector<std::string>{"", "1232", "1231", "1231"}));
  EXPECT_EQ(achieves, 1);
}

TEST_F(KeypadTest, the_code_compared_is_the_one_registered_when_enter_is_pressed) {
  Press("1231");
  // The digits on the screen matched the code until this line. If the listener had kept the code
  // from the start of the scene, the Enter that follows would open the lock.
  passwords.RegisterPassword("keypad", "3333");  // drawn again during play
  Press("E");
  EXPECT_FALSE(events.GetCheckableEvent("KeypadOpened")->Achieved());
  Press("C3333E");
  EXPECT_TRUE(events.GetCheckableEvent("KeypadOpened")->Achieved());
}

}  // namespace
}  // namespace Orvalis::Testing
