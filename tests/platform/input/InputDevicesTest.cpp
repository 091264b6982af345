/*
 * Feeds key, mouse and touch input into an InputDevices built on the fixture's runtime and checks
 * what game code sees of it. Key and mouse changes are set between frames and read through Input
 * after a Step, while touches reach the handlers during the call itself, with no Step. Pointer
 * events are checked as text: a recorder component sits on an image and appends one line per event
 * to a vector owned by the test.
 */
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

// Holds a reference to the caller's vector, so the vector must outlive the component. A line is
// the call, the pointer id, the position and the delta, as in "drag 0 (130,140) (30,40)".
class TouchRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  explicit TouchRecorder(std::vector<std::string>& lines) : lines(lines) {}
  void OnPointerDown(PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(PointerEventData& e) override { Write("up", e); }
  void OnDrag(PointerEventData& e) override { Write("drag", e); }

 private:
  void Write(const char* what, const PointerEventData& e) {
    lines.push_back(fmt::format("{} {} ({},{}) ({},{})", what, e.PointerId(), e.Position().x, e.Position().y,
                                e.Delta().x, e.Delta().y));
  }
  std::vector<std::string>& lines;
};

struct InputDevicesTest : UiSceneTest {
  InputDevices input{runtime};

  // What game code reads in the next frame's Update.
  struct Reading {
    bool held, down, up;
  };
  // Runs one frame before it reads, so every call uses up a frame: a second Read without new input
  // no longer sees the down or up of the first.
  Reading Read(KeyCode key) {
    Step();
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
  }
};

TEST_F(InputDevicesTest, a_key_reads_pressed_for_one_frame_held_while_down_and_released_for_one_frame) {
  input.SetKey(KeyCode::W, true);
  Reading r = Read(KeyCode::W);
  EXPECT_TRUE(r.held && r.down && !r.up);
  r = Read(KeyCode::W);
  EXPECT_TRUE(r.held && !r.down && !r.up);
  input.SetKey(KeyCode::W, false);
  r = Read(KeyCode::W);
  EXPECT_TRUE(!r.held && !r.down && r.up);
  r = Read(KeyCode::W);
  EXPECT_TRUE(!r.held && !r.down && !r.up);
}

// Both changes fall before the same Step. Held follows the last state, which is up, but neither
// edge is lost, so a tap shorter than a frame still counts.
TEST_F(InputDevicesTest, a_tap_between_two_frames_reads_pressed_and_released_but_not_held) {
  input.SetKey(KeyCode::F1, true);
  input.SetKey(KeyCode::F1, false);
  const Reading r = Read(KeyCode::F1);
  EXPECT_TRUE(!r.held && r.down && r.up);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputDevicesTest, keys_are_found_by_name_and_unknown_names_by_nothing) {
  EXPECT_EQ(KeyCodeFromName("W"), KeyCode::W);
  EXPECT_EQ(KeyCodeFromName("F1"), KeyCode::F1);
  EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
  EXPECT_EQ(KeyCodeFromName("Alpha3"), KeyCode::Alpha3);
  // The lookup is case-sensitive: "W" is a name and "w" is not, although the code of the key
  // itself is the lower-case character.
  EXPECT_FALSE(KeyCodeFromName("w").has_value());
  EXPECT_FALSE(KeyCodeFromName("Hyper").has_value());
  EXPECT_EQ(KeyName(KeyCode::E), "E");
  EXPECT_EQ(static_cast<int>(KeyCode::W), 'w');
}

TEST_F(InputDevicesTest, mouse_movement_adds_up_between_frames_and_reads_as_axes_for_one_frame) {
  input.AddMouseDelta(1.0f, -2.0f);
  input.AddMouseDelta(0.5f, 0.0f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // No movement came in since the last frame, so the sum of 1.0 and 0.5 must not carry over.
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputDevicesTest, mouse_buttons_have_edges_and_the_left_one_presses_controls_unless_the_cursor_is_locked) {
  AddEventSystem();
  Canvas& canvas = AddCanvas();
  std::vector<std::string> lines;
  AddImage("Pad", canvas.gameObject(), At({0, 0}, {200, 200})).gameObject().AddComponent<TouchRecorder>(lines);
  Step();
  input.SetMousePosition({50, 50});
  input.SetMouseButton(0, true);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  input.SetMouseButton(0, false);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The left button reports as pointer -1. The mouse did not move between press and release, so
  // both deltas are zero and no drag appears.
  EXPECT_EQ(lines, (std::vector<std::string>{"down -1 (50,50) (0,0)", "up -1 (50,50) (0,0)"}));

  lines.clear();
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  input.SetMouseButton(0, true);
  Step();
  // Locking the cursor cuts off only the pointer events: the button still reads as held through
  // Input.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::Visible());
}

TEST_F(InputDevicesTest, touches_reach_controls_as_pointer_events_with_position_and_delta) {
  AddEventSystem();
  Canvas& canvas = AddCanvas();
  std::vector<std::string> lines;
  AddImage("Pad", canvas.gameObject(), At({0, 0}, {400, 400})).gameObject().AddComponent<TouchRecorder>(lines);
  Step();
  input.TouchDown(0, {100, 100});
  input.TouchMove(0, {130, 140});
  input.TouchMove(0, {150, 140});
  input.TouchUp(0, {150, 140});
  input.TouchMove(0, {10, 10});  // a finger that is up moves nothing
  // Each delta counts from the previous position, not from where the finger went down: the second
  // move gives 150 - 130 = 20, not 50.
  EXPECT_EQ(lines, (std::vector<std::string>{"down 0 (100,100) (0,0)", "drag 0 (130,140) (30,40)",
                                             "drag 0 (150,140) (20,0)", "up 0 (150,140) (0,0)"}));
}

}  // namespace
}  // namespace Engine::Testing
