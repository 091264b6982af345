// A window's keyboard and mouse reach the input devices as a player's would.
#include "platform/window/WindowInput.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/input/InputDevices.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/PointerEventData.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

// Feeds hand-made window events to a WindowInput and checks what comes out at the far end: the
// static Input queries for keys, axes and buttons, and a pad in the UI for presses. The pad's
// component writes each pointer down and up, with its pointer id, into a list the fixture owns, so
// a test can tell the mouse from finger 0 and see the order. Input queries are read after a Step
// that follows the feeding.
class PointerRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  explicit PointerRecorder(std::vector<std::string>& lines) : lines(lines) {}
  void OnPointerDown(PointerEventData& e) override { lines.push_back(fmt::format("down {}", e.PointerId())); }
  void OnPointerUp(PointerEventData& e) override { lines.push_back(fmt::format("up {}", e.PointerId())); }

 private:
  std::vector<std::string>& lines;
};

struct WindowInputTest : UiSceneTest {
  InputDevices devices{runtime};
  WindowInput input;
  std::vector<std::string> pointer;

  WindowInputTest() {
    AddEventSystem();
    Canvas& canvas = AddCanvas();
    // The presses at (52, 60) and (20, 20) have to land on this pad, or the pointer list stays
    // empty.
    AddImage("Pad", canvas.gameObject(), At({0, 0}, {200, 200})).gameObject().AddComponent<PointerRecorder>(pointer);
    Step();
  }
  void Feed(WindowEvent::Kind kind, KeyCode key = KeyCode::None, bool repeat = false) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    e.repeat = repeat;
    input.Feed(e, devices);
  }
  void Mouse(WindowEvent::Kind kind, glm::vec2 position, int button = 0, glm::vec2 delta = {}) {
    WindowEvent e;
    e.kind = kind;
    e.position = position;
    e.button = button;
    e.delta = delta;
    input.Feed(e, devices);
  }
};

TEST_F(WindowInputTest, keys_go_down_and_up_and_repeats_and_unknown_keys_change_nothing) {
  Feed(WindowEvent::Kind::KeyDown, KeyCode::W);
  Feed(WindowEvent::Kind::KeyDown, KeyCode::None);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  // W is still held here, so the repeat must not count as a second press: GetKey stays true while
  // GetKeyDown has already gone back to false.
  Feed(WindowEvent::Kind::KeyDown, KeyCode::W, true);
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
  Feed(WindowEvent::Kind::KeyUp, KeyCode::W);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(WindowInputTest, mouse_motion_reads_as_axes_and_the_left_button_presses_the_ui_as_the_mouse) {
  Mouse(WindowEvent::Kind::MouseMotion, {50, 60}, 0, {3, -2});
  // Two motions in one frame: the deltas add up, 3 + 2 = 5 and -2 + 0 = -2, while the position is
  // simply the last one.
  Mouse(WindowEvent::Kind::MouseMotion, {52, 60}, 0, {2, 0});
  Mouse(WindowEvent::Kind::MouseDown, {52, 60}, 0);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_EQ(Input::MousePosition(), glm::vec2(52, 60));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Mouse(WindowEvent::Kind::MouseUp, {52, 60}, 0);
  Step();
  EXPECT_EQ(pointer, (std::vector<std::string>{fmt::format("down {}", PointerEventData::MousePointerId),
                                               fmt::format("up {}", PointerEventData::MousePointerId)}));
}

TEST_F(WindowInputTest, as_touch_the_left_button_is_finger_0_and_no_mouse_button_is_held) {
  input.SetMouseAsTouch(true);
  Mouse(WindowEvent::Kind::MouseDown, {20, 20}, 0);
  // The second button has no finger of its own, so it must leave no line in the pointer list.
  Mouse(WindowEvent::Kind::MouseDown, {20, 20}, 1);
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  Mouse(WindowEvent::Kind::MouseUp, {20, 20}, 0);
  // No Step lies between the release and this check, so the up has to reach the pad during Feed
  // itself.
  EXPECT_EQ(pointer, (std::vector<std::string>{"down 0", "up 0"}));
}

TEST_F(WindowInputTest, losing_focus_lets_go_of_keys_and_ends_a_touch) {
  input.SetMouseAsTouch(true);
  Feed(WindowEvent::Kind::KeyDown, KeyCode::LeftShift);
  Mouse(WindowEvent::Kind::MouseDown, {20, 20}, 0);
  Step();
  // The event names no key or button, so what was held has to be known from the earlier events.
  Feed(WindowEvent::Kind::FocusLost);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_EQ(pointer, (std::vector<std::string>{"down 0", "up 0"}));
}

}  // namespace
}  // namespace Engine::Testing
