/*
 * Exercises a driver that finds a control by its path and presses or drags it through the event
 * system, so whatever covers or blocks the control changes the outcome. The base fixture builds
 * one menu screen and counts clicks on its button; derived fixtures add a table of obstacles or a
 * draggable stick. A refused gesture is checked through its false return, the text of LastFailure
 * and the log.
 */
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/events/UiDriver.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

// Notes the frame number with each drag step, which lets a test tell moves in separate frames from
// moves sent at once.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { lines.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    lines.push_back(fmt::format("drag ({},{}) ({},{}) frame {}", e.Position().x, e.Position().y, e.Delta().x,
                                e.Delta().y, Time::FrameCount()));
  }
  void OnEndDrag(PointerEventData&) override { lines.push_back("end"); }
  std::vector<std::string> lines;
};

// Canvas/Background fills the screen; Canvas/MainMenu holds PlayButton (with a label) at
// (800, 500)-(1120, 580), centre (960, 540).
struct UiDriverTest : UiSceneTest {
  // Members are initialised in the order they are declared, and later ones use objects made
  // earlier, so this order must stay. It also adds the background to the canvas before the menu,
  // which leaves it beneath the button.
  EventSystem& events = AddEventSystem();
  Canvas& canvas = AddCanvas();
  Image& background = AddImage("Background", canvas.gameObject(), At({0, 0}, {1920, 1080}));
  RectTransform& menu = AddRect("MainMenu", canvas.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  Image& playImage = AddImage("PlayButton", menu.gameObject(), At({800, 500}, {1120, 580}));
  Button& play = playImage.gameObject().AddComponent<Button>();
  Text& label = AddRect("Label", playImage.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                    .gameObject()
                    .AddComponent<Text>();
  UiDriver driver;
  int clicks = 0;

  UiDriverTest() { play.onClick.AddListener([this] { ++clicks; }); }
};

TEST_F(UiDriverTest, pressing_a_control_by_path_clicks_it_through_the_raycast) {
  EXPECT_TRUE(driver.Press("Canvas/MainMenu/PlayButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(driver.LastFailure().empty());
  EXPECT_FALSE(log.Contains("UiDriver")) << log.Text();
  EXPECT_FALSE(events.IsPointerDown(0));  // the finger was lifted

  // The label lies on top of the button and passes the press on to it.
  EXPECT_TRUE(driver.Press("/Canvas/MainMenu/PlayButton/Label"));
  EXPECT_EQ(clicks, 2);
}

// The dialog joins the canvas after the menu, so it is drawn on top, and its area contains the
// button's centre (960, 540).
TEST_F(UiDriverTest, a_covered_control_is_not_pressed_and_the_tap_goes_to_what_covers_it) {
  Image& dialog = AddImage("Dialog", canvas.gameObject(), At({700, 400}, {1200, 700}));
  Button& ok = dialog.gameObject().AddComponent<Button>();
  int okClicks = 0;
  ok.onClick.AddListener([&] { ++okClicks; });
  // The result is false, yet the tap is still sent. A failed press can therefore have side
  // effects, here a click on the dialog's button.
  EXPECT_FALSE(driver.Press("Canvas/MainMenu/PlayButton"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(okClicks, 1);
  EXPECT_TRUE(log.Contains("UiDriver: cannot press 'Canvas/MainMenu/PlayButton': it is covered by 'Canvas/Dialog'"))
      << log.Text();
}

// One way to make a press fail: arrange spoils the finished screen before the press, or is null
// when the path alone is enough.
struct FailureCase {
  const char* name;
  std::string path;
  std::function<void(UiDriverTest&)> arrange;
  std::string reason;
};

class UiDriverRefusalTest : public UiDriverTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(UiDriverRefusalTest, a_press_that_cannot_reach_the_control_is_refused_with_its_reason) {
  const FailureCase& c = GetParam();
  // An empty std::function tests as false; calling it would throw std::bad_function_call.
  if (c.arrange) c.arrange(*this);
  EXPECT_FALSE(driver.Press(c.path));
  EXPECT_EQ(clicks, 0);
  // LastFailure holds the bare reason, while the log line puts the path in front of it.
  EXPECT_EQ(driver.LastFailure(), c.reason);
  EXPECT_TRUE(log.Contains(fmt::format("UiDriver: cannot press '{}': {}", c.path, c.reason))) << log.Text();
}

const std::string Play = "Canvas/MainMenu/PlayButton";

// In off_screen the lower left corner moves to (2000, 500); adding half of the 320x80 size gives
// the centre (2160, 540), beyond the width of 1920. In no_handler the menu is hidden because its
// button lies over the background's centre and would take the press.
INSTANTIATE_TEST_SUITE_P(
    Reasons, UiDriverRefusalTest,
    testing::Values(
        FailureCase{"missing", "Canvas/MainMenu/QuitButton", nullptr, "no object at this path"},
        FailureCase{"inactive", Play, [](UiDriverTest& t) { t.menu.gameObject().SetActive(false); },
                    "it is not active"},
        FailureCase{"faded_out", Play,
                    [](UiDriverTest& t) { t.menu.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f); },
                    "it is invisible: canvas group 'Canvas/MainMenu' has alpha 0"},
        FailureCase{"pointers_pass_through", Play,
                    [](UiDriverTest& t) { t.menu.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
                    "canvas group 'Canvas/MainMenu' does not block raycasts, so pointers pass through it; the press "
                    "went to 'Canvas/Background'"},
        FailureCase{"not_interactable", Play, [](UiDriverTest& t) { t.play.SetInteractable(false); },
                    "it is not interactable"},
        FailureCase{"group_not_interactable", Play,
                    [](UiDriverTest& t) { t.menu.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); },
                    "canvas group 'Canvas/MainMenu' is not interactable"},
        FailureCase{"off_screen", Play,
                    [](UiDriverTest& t) { t.playImage.rectTransform()->SetAnchoredPosition({2000, 500}); },
                    "its centre (2160, 540) is off the 1920x1080 screen"},
        FailureCase{"no_raycast_target", Play,
                    [](UiDriverTest& t) {
                      // Both graphics must be switched off: the label stretches over the button,
                      // so on its own it would still be hit and pass the press up.
                      t.playImage.SetRaycastTarget(false);
                      t.label.SetRaycastTarget(false);
                    },
                    "nothing inside it is a raycast target under its centre; the press went to 'Canvas/Background'"},
        FailureCase{"no_handler", "Canvas/Background", [](UiDriverTest& t) { t.menu.gameObject().SetActive(false); },
                    "nothing there handles presses"},
        FailureCase{"no_event_system", Play, [](UiDriverTest& t) { t.events.SetEnabled(false); },
                    "there is no enabled EventSystem"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

struct UiDriverDragTest : UiDriverTest {
  // The centre is (200, 200), the point from which the drags on it start.
  DragRecorder& stick =
      AddImage("Stick", canvas.gameObject(), At({100, 100}, {300, 300})).gameObject().AddComponent<DragRecorder>();
};

TEST_F(UiDriverDragTest, a_drag_moves_the_finger_in_equal_steps_one_frame_apart) {
  const long start = Time::FrameCount();
  // Each step is (60, 30) / 3 = (20, 10). The first is about 22 pixels long, past the threshold of
  // 10, so it both begins the drag and reports a move. A move is sent before its frame ends, so
  // the moves carry start to start + 2 and the count finishes at start + 3.
  EXPECT_TRUE(driver.Drag("Canvas/Stick", {60, 30}, 3));
  EXPECT_EQ(Time::FrameCount(), start + 3);
  EXPECT_EQ(stick.lines, (std::vector<std::string>{"begin", fmt::format("drag (220,210) (20,10) frame {}", start),
                                                    fmt::format("drag (240,220) (20,10) frame {}", start + 1),
                                                    fmt::format("drag (260,230) (20,10) frame {}", start + 2), "end"}));
  EXPECT_FALSE(events.IsPointerDown(0));
}

TEST_F(UiDriverDragTest, a_drag_that_does_not_begin_or_finds_no_handler_is_reported) {
  EXPECT_FALSE(driver.Drag("Canvas/Stick", {5, 0}, 1));
  EXPECT_TRUE(log.Contains("UiDriver: cannot drag 'Canvas/Stick': the drag did not begin: a move of (5, 0) is under "
                           "the drag threshold of 10 pixels"))
      << log.Text();
  EXPECT_FALSE(driver.Drag("Canvas/MainMenu/PlayButton", {100, 0}, 2));
  EXPECT_EQ(driver.LastFailure(), "nothing there handles drags");
  // Zero steps are refused as well. The empty list below covers the earlier calls too: a move that
  // is too short does not even send a begin.
  EXPECT_FALSE(driver.Drag("Canvas/Stick", {100, 0}, 0));
  EXPECT_EQ(stick.lines, (std::vector<std::string>{}));
}

}  // namespace
}  // namespace Engine::Testing
