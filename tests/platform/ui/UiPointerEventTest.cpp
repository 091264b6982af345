/*
 * Feeds raw pointer input to the event system and checks which objects are notified, in what order
 * and with what positions. Input enters through PointerDown, PointerMove and PointerUp; a raycast
 * picks the topmost graphic, and the nearest object from there up the hierarchy with a matching
 * handler receives the event. Recording components append to a list owned by the fixture, so the
 * order of events can be compared as text. A second fixture stacks a background, a button and a
 * cover at one spot to show what stops a press and what lets it through.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/events/PointerEventData.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

// Writes every notification it receives as "<object> <event> <position> <delta>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
 public:
  // Keeps a reference to the caller's list, so recorders on several objects write into one
  // sequence. With hover left false, enter and exit add no lines, and press tests can compare the
  // whole list exactly.
  explicit Recorder(std::vector<std::string>& lines, bool hover = false) : lines(lines), hover(hover) {}

  void OnPointerDown(PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(PointerEventData& e) override { Write("up", e); }
  void OnPointerClick(PointerEventData& e) override {
    Write("click", e);
    lastClickCount = e.ClickCount();
  }
  void OnBeginDrag(PointerEventData& e) override { Write("begin", e); }
  void OnDrag(PointerEventData& e) override { Write("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Write("end", e); }
  void OnPointerEnter(PointerEventData& e) override {
    if (hover) Write("enter", e);
  }
  void OnPointerExit(PointerEventData& e) override {
    if (hover) Write("exit", e);
  }

  int lastClickCount = 0;

 private:
  // Delta is the movement since the pointer's previous position, not since the press.
  void Write(const char* what, const PointerEventData& e) {
    lines.push_back(fmt::format("{} {} ({},{}) ({},{})", Name(), what, e.Position().x, e.Position().y, e.Delta().x,
                                e.Delta().y));
  }
  std::vector<std::string>& lines;
  bool hover;
};

// Handles drags only, as a scroll view does.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  explicit DragOnly(std::vector<std::string>& lines) : lines(lines) {}
  void OnBeginDrag(PointerEventData&) override { lines.push_back(Name() + " begin"); }
  void OnDrag(PointerEventData& e) override { lines.push_back(fmt::format("{} drag ({},{})", Name(), e.Delta().x, e.Delta().y)); }
  void OnEndDrag(PointerEventData&) override { lines.push_back(Name() + " end"); }

 private:
  std::vector<std::string>& lines;
};

using Lines = std::vector<std::string>;

struct UiPointerEventTest : UiSceneTest {
  EventSystem& events = AddEventSystem();
  Canvas& canvas = AddCanvas();
  Lines lines;

  // Presses and releases at one spot with no frame between. A test that needs time to pass between
  // taps calls Step or StepSeconds itself.
  void Tap(glm::vec2 at, int pointer = 0) {
    events.PointerDown(pointer, at);
    events.PointerUp(pointer, at);
  }
};

TEST_F(UiPointerEventTest, a_tap_sends_down_up_and_click_to_the_hit_object) {
  Image& pad = AddImage("Pad", canvas.gameObject(), At({100, 100}, {300, 300}));
  pad.gameObject().AddComponent<Recorder>(lines);
  Tap({150, 160});
  EXPECT_EQ(lines, (Lines{"Pad down (150,160) (0,0)", "Pad up (150,160) (0,0)", "Pad click (150,160) (0,0)"}));
}

TEST_F(UiPointerEventTest, a_press_on_a_child_bubbles_to_the_nearest_parent_that_handles_it) {
  Image& panel = AddImage("Panel", canvas.gameObject(), At({0, 0}, {500, 500}));
  panel.gameObject().AddComponent<Recorder>(lines);
  Image& icon = AddImage("Icon", panel.gameObject(), At({100, 100}, {200, 200}));

  events.PointerDown(0, {150, 150});
  const PointerEventData* data = events.GetPointer(0);
  ASSERT_NE(data, nullptr);
  // The icon has no handler, so the two differ: PointerPress is the object that took the press,
  // RawPointerPress the graphic that was hit. They are read while the finger is still down.
  EXPECT_EQ(data->PointerPress(), &panel.gameObject());
  EXPECT_EQ(data->RawPointerPress(), &icon.gameObject());
  EXPECT_EQ(data->PointerCurrentRaycast().gameObject.Get(), &icon.gameObject());
  EXPECT_EQ(data->PressPosition(), glm::vec2(150, 150));
  events.PointerUp(0, {150, 150});
  EXPECT_EQ(lines, (Lines{"Panel down (150,150) (0,0)", "Panel up (150,150) (0,0)", "Panel click (150,150) (0,0)"}));
}

TEST_F(UiPointerEventTest, a_drag_begins_past_the_threshold_and_reports_each_move) {
  Image& stick = AddImage("Stick", canvas.gameObject(), At({0, 0}, {400, 400}));
  stick.gameObject().AddComponent<Recorder>(lines);
  events.PointerDown(0, {100, 100});
  events.PointerMove(0, {105, 100});  // under the 10 pixel threshold
  // Now 15 pixels from the press, so this one move sends both begin and the first drag. Its delta
  // is (10, 0), counted from the unreported move to x 105 and not from the press at 100.
  events.PointerMove(0, {115, 100});
  events.PointerMove(0, {130, 110});
  EXPECT_EQ(events.GetPointer(0)->PressPosition(), glm::vec2(100, 100));
  events.PointerUp(0, {130, 110});
  // The dragged object also took the press, so the release over it still clicks.
  EXPECT_EQ(lines, (Lines{"Stick down (100,100) (0,0)", "Stick begin (115,100) (10,0)", "Stick drag (115,100) (10,0)",
                          "Stick drag (130,110) (15,10)", "Stick up (130,110) (0,0)", "Stick click (130,110) (0,0)",
                          "Stick end (130,110) (0,0)"}));
}

TEST_F(UiPointerEventTest, a_drag_taken_by_a_parent_releases_the_pressed_button_without_a_click) {
  Image& list = AddImage("List", canvas.gameObject(), At({0, 0}, {400, 400}));
  list.gameObject().AddComponent<DragOnly>(lines);
  Image& entry = AddImage("Entry", list.gameObject(), At({0, 0}, {400, 100}));
  Button& button = entry.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  events.PointerDown(0, {50, 50});
  EXPECT_TRUE(button.IsPressed());
  // Thirty pixels is past the threshold. The button handles no drags, so the list that holds it
  // takes this one and the press is withdrawn from the button. The release is still over the entry
  // and would click if the press had been kept.
  events.PointerMove(0, {50, 80});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(events.GetPointer(0)->PointerPress(), nullptr);
  events.PointerUp(0, {50, 80});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(lines, (Lines{"List begin", "List drag (0,30)", "List end"}));
}

TEST_F(UiPointerEventTest, a_release_away_from_the_press_sends_up_but_no_click) {
  Image& pad = AddImage("Pad", canvas.gameObject(), At({0, 0}, {100, 100}));
  pad.gameObject().AddComponent<Recorder>(lines);
  events.PointerDown(0, {50, 50});
  events.PointerUp(0, {500, 500});
  // Searching for one line instead of comparing the list leaves other notifications free to occur.
  // The delta is (500, 500) minus (50, 50).
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Pad up (500,500) (450,450)"), lines.end());
  for (const auto& line : lines) EXPECT_EQ(line.find("click"), std::string::npos) << line;
}

TEST_F(UiPointerEventTest, quick_taps_count_clicks_and_a_pause_starts_again) {
  Image& pad = AddImage("Pad", canvas.gameObject(), At({0, 0}, {100, 100}));
  Recorder& recorder = pad.gameObject().AddComponent<Recorder>(lines);
  Tap({50, 50});
  Step();
  // One frame after the first tap, this counts as the second click of a series. The pause of half
  // a second below ends the series, and the count restarts at 1.
  Tap({50, 50});
  EXPECT_EQ(recorder.lastClickCount, 2);
  StepSeconds(0.5);
  Tap({50, 50});
  EXPECT_EQ(recorder.lastClickCount, 1);
}

TEST_F(UiPointerEventTest, the_mouse_enters_and_exits_objects_as_it_moves_between_them) {
  Image& left = AddImage("Left", canvas.gameObject(), At({0, 0}, {100, 100}));
  left.gameObject().AddComponent<Recorder>(lines, true);
  Image& right = AddImage("Right", canvas.gameObject(), At({100, 0}, {200, 100}));
  right.gameObject().AddComponent<Recorder>(lines, true);
  const int mouse = PointerEventData::MousePointerId;
  // The first move has no earlier position, so its delta is (0, 0). On the next one the exit from
  // the old object comes before the enter of the new one, and both carry the same position and
  // delta.
  events.PointerMove(mouse, {50, 50});
  events.PointerMove(mouse, {150, 50});
  events.PointerMove(mouse, {500, 500});
  EXPECT_EQ(lines, (Lines{"Left enter (50,50) (0,0)", "Left exit (150,50) (100,0)", "Right enter (150,50) (100,0)",
                          "Right exit (500,500) (350,450)"}));
  EXPECT_FALSE(events.IsPointerOverGameObject(mouse));
}

TEST_F(UiPointerEventTest, the_topmost_graphic_takes_the_press_by_sorting_order_then_drawing_order) {
  Image& below = AddImage("Below", canvas.gameObject(), At({0, 0}, {200, 200}));
  below.gameObject().AddComponent<Recorder>(lines);
  Image& above = AddImage("Above", canvas.gameObject(), At({0, 0}, {200, 200}));  // later sibling: drawn on top
  above.gameObject().AddComponent<Recorder>(lines);
  Tap({100, 100});
  EXPECT_EQ(lines.front(), "Above down (100,100) (0,0)");

  lines.clear();
  Canvas& popup = AddCanvas("Popup", -1);  // a later canvas, but a lower sorting order
  AddImage("Dim", popup.gameObject(), At({0, 0}, {1920, 1080})).gameObject().AddComponent<Recorder>(lines);
  Tap({100, 100});
  EXPECT_EQ(lines.front(), "Above down (100,100) (0,0)");
  // Results come topmost first: Above, Below, then Dim, which is last because its canvas has the
  // lower sorting order.
  const std::vector<RaycastResult> hits = events.RaycastAll({100, 100});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[2].gameObject.Get()->Name(), "Dim");

  lines.clear();
  // Sorting order is compared between canvases before drawing order within one, so the popup's
  // only image now lies over both others.
  popup.SetSortingOrder(5);
  Tap({100, 100});
  EXPECT_EQ(lines.front(), "Dim down (100,100) (0,0)");
}

// Three siblings overlap at (200, 150), the point these tests tap: from back to front the
// background, the button and the cover. The cover has no handler, and the others are its siblings,
// not its parents, so a press that it takes reaches neither of them.
struct UiPressBlockingTest : UiPointerEventTest {
  Image& background = AddImage("Background", canvas.gameObject(), At({0, 0}, {1920, 1080}));
  Image& buttonImage = AddImage("Button", canvas.gameObject(), At({100, 100}, {300, 200}));
  Button& button = buttonImage.gameObject().AddComponent<Button>();
  Image& cover = AddImage("Cover", canvas.gameObject(), At({0, 0}, {400, 400}));
  int clicks = 0;

  UiPressBlockingTest() {
    background.gameObject().AddComponent<Recorder>(lines);
    button.onClick.AddListener([this] { ++clicks; });
  }
};

TEST_F(UiPressBlockingTest, a_covering_image_takes_the_press_until_it_stops_being_a_raycast_target) {
  Tap({200, 150});
  EXPECT_EQ(clicks, 0);
  cover.SetRaycastTarget(false);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
  // The first tap stopped at the cover and the second at the button, so the background recorded
  // nothing.
  EXPECT_TRUE(lines.empty());
}

TEST_F(UiPressBlockingTest, a_group_that_does_not_block_raycasts_lets_presses_through_to_what_is_below) {
  cover.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);

  buttonImage.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lines.front(), "Background down (200,150) (0,0)");
}

TEST_F(UiPressBlockingTest, a_non_interactable_button_takes_the_press_and_ignores_it) {
  cover.SetEnabled(false);
  CanvasGroup& group = buttonImage.gameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap({200, 150});
  // The group is restored so that the second tap is refused by the button's own flag alone.
  group.SetInteractable(true);
  button.SetInteractable(false);
  Tap({200, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_TRUE(lines.empty()) << "the press must not pass to the background";
}

TEST_F(UiPressBlockingTest, inactive_objects_and_disabled_canvases_are_not_hit) {
  cover.gameObject().SetActive(false);
  // A disabled canvas takes its graphics out of raycasting, the background included, so the hit
  // list is empty.
  canvas.SetEnabled(false);
  Tap({200, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(events.RaycastAll({200, 150}).empty());
  // The cover is still inactive, so this tap lands on the button.
  canvas.SetEnabled(true);
  Tap({200, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerEventTest, a_handler_that_throws_is_reported_and_the_others_on_its_object_still_run) {
  Image& image = AddImage("Faulty", canvas.gameObject(), At({0, 0}, {100, 100}));
  Button& first = image.gameObject().AddComponent<Button>();
  // Both buttons sit on one object and get the same click. The event system catches the first
  // one's exception, logs it with the object's path and goes on to the second.
  Button& second = image.gameObject().AddComponent<Button>();
  first.onClick.AddListener([] { throw std::runtime_error("no sound named 'Click'"); });
  int clicks = 0;
  second.onClick.AddListener([&] { ++clicks; });
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains("EventSystem: a handler on 'Canvas/Faulty' failed: no sound named 'Click'")) << log.Text();
}

// Re-entrancy: a click that destroys its own button and lifts another finger.
TEST_F(UiPointerEventTest, a_handler_may_destroy_its_object_and_feed_more_input) {
  Image& image = AddImage("Close", canvas.gameObject(), At({0, 0}, {100, 100}));
  Button& button = image.gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] {
    // The nested tap below runs this same listener again. Counting before the check makes that
    // second run visible, and returning here ends the recursion.
    if (++clicks > 1) return;
    Destroy(image.gameObject());
    events.PointerDown(1, {50, 50});  // the button lives until the end of the frame
    events.PointerUp(1, {50, 50});
  });
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  // Destruction takes effect once the frame ends, so it is only after this step that a tap finds
  // nothing and the count stays at 2.
  Step();
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(events.RaycastAll({50, 50}).empty());
}

}  // namespace
}  // namespace Engine::Testing
