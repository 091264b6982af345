// The on-screen keyboard: opened on the runtime's input devices, typed on and closed from outside.
#include <gtest/gtest.h>

#include "platform/StandardSystems.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

// The keyboard needs input devices on the runtime, and building StandardSystems on it supplies
// them. The test without this fixture shows what Open returns otherwise.
struct TouchScreenKeyboardTest : SceneTest {
  StandardSystems systems{runtime};
};

TEST_F(TouchScreenKeyboardTest, text_typed_while_visible_is_kept_and_a_closed_keyboard_takes_no_more) {
  auto keyboard = TouchScreenKeyboard::Open("Al", {TouchScreenKeyboardType::Default, false, false, false, true});
  ASSERT_EQ(TouchScreenKeyboard::Visible(), keyboard);
  EXPECT_FALSE(keyboard->Options().autocorrection);
  EXPECT_TRUE(keyboard->Options().alert);
  keyboard->Type("ex");
  keyboard->Close(TouchScreenKeyboardStatus::Canceled);
  // Comes after the close, so "Al" plus "ex" stays "Alex".
  keyboard->Type("!");
  // The first close decides: a later Done does not replace Canceled.
  keyboard->Close(TouchScreenKeyboardStatus::Done);
  EXPECT_EQ(keyboard->Text(), "Alex");
  EXPECT_EQ(keyboard->Status(), TouchScreenKeyboardStatus::Canceled);
  EXPECT_EQ(TouchScreenKeyboard::Visible(), nullptr);
}

// One keyboard is visible at a time, and the caller of the older one learns of its loss from the
// status.
TEST_F(TouchScreenKeyboardTest, opening_a_second_keyboard_takes_the_focus_from_the_first) {
  auto first = TouchScreenKeyboard::Open("");
  auto second = TouchScreenKeyboard::Open("");
  EXPECT_EQ(first->Status(), TouchScreenKeyboardStatus::LostFocus);
  EXPECT_EQ(TouchScreenKeyboard::Visible(), second);
}

// Open still returns a usable object here, with its starting text kept, so callers read the status
// instead of testing for null.
TEST(TouchScreenKeyboardWithoutDevices, a_runtime_without_input_devices_answers_a_keyboard_already_closed) {
  auto keyboard = TouchScreenKeyboard::Open("x");
  EXPECT_EQ(keyboard->Status(), TouchScreenKeyboardStatus::LostFocus);
  EXPECT_EQ(keyboard->Text(), "x");
}

}  // namespace
}  // namespace Engine::Testing
