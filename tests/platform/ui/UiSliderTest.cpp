// The slider, input field and scroll view of the toolkit: values held within their bounds,
// notified only on change, and moved by a finger through the event system.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/events/UiDriver.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

// Member order matters here: AddSlider runs while slider is being initialised and uses track and
// fill, so both must be declared above it. The list changes is constructed after slider, so
// AddSlider attaches its listener last, when the range and the fill are already set and nothing
// more can write to the list.
struct UiSliderTest : UiSceneTest {
  EventSystem& events = AddEventSystem();
  Canvas& canvas = AddCanvas();
  // The track is 600 wide (660 to 1260), so with a range of 0 to 100 six units of finger travel
  // make one unit of value.
  Image& track = AddImage("Sensitivity", canvas.gameObject(), At({660, 500}, {1260, 580}));
  RectTransform& fill = AddRect("Fill", track.gameObject(), {});
  Slider& slider = AddSlider();
  std::vector<float> changes;
  UiDriver driver;

  Slider& AddSlider() {
    Slider& s = track.gameObject().AddComponent<Slider>();
    s.SetRange(0.0f, 100.0f);
    s.SetFillRect(&fill);
    s.onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    return s;
  }
};

struct ClampCase {
  float min, max;
  bool whole;
  float set, expected;
};
class SliderClampTest : public SceneTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClampTest, keeps_the_value_within_its_range) {
  Slider& slider = Create("Slider").AddComponent<Slider>();
  slider.SetRange(GetParam().min, GetParam().max);
  slider.SetWholeNumbers(GetParam().whole);
  slider.SetValue(GetParam().set);
  EXPECT_FLOAT_EQ(slider.Value(), GetParam().expected);
}

// The row from 0.5 to 2.5 in whole numbers expects 1 for a set of 0, the smallest whole number
// inside the range rather than the range's own end. The last row expects a value that is not a
// number to end at the minimum.
INSTANTIATE_TEST_SUITE_P(Values, SliderClampTest,
                         testing::Values(ClampCase{0, 1, false, 0.25f, 0.25f}, ClampCase{0, 1, false, 3.0f, 1.0f},
                                         ClampCase{5, 40, false, 0.0f, 5.0f}, ClampCase{5, 40, false, 41.0f, 40.0f},
                                         ClampCase{0, 10, true, 6.6f, 7.0f}, ClampCase{0.5f, 2.5f, true, 0.0f, 1.0f},
                                         ClampCase{0, 1, false, std::nanf(""), 0.0f}));

TEST_F(UiSliderTest, a_change_is_notified_once_and_a_silent_or_equal_set_is_not) {
  slider.SetValue(30.0f);
  slider.SetValue(30.0f);
  // This raises no event but does move the value, and at 60 it lies beyond the new end of 50 set
  // below. That cut is what makes the second entry in changes; the repeated 30 adds none.
  slider.SetValueWithoutNotify(60.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 60.0f);
  slider.SetRange(0.0f, 50.0f);  // holds the value at the new end, notified
  EXPECT_EQ(changes, (std::vector<float>{30.0f, 50.0f}));
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);
}

TEST_F(UiSliderTest, a_tap_and_a_drag_move_the_value_to_the_finger) {
  // The press lands on the middle of the track, x 960, which is 300 of its 600 units and so half
  // of the range.
  ASSERT_TRUE(driver.Press("Canvas/Sensitivity")) << driver.LastFailure();
  EXPECT_FLOAT_EQ(slider.Value(), 50.0f);  // the middle of the track
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.5f);
  // Each of the three steps moves 50 units, or 8.333 of value: 58.333, 66.667, then 75. The drag
  // starts from the middle again, where the value is already 50, so the count of four is the
  // earlier press plus these three steps.
  ASSERT_TRUE(driver.Drag("Canvas/Sensitivity", {150, 0}, 3)) << driver.LastFailure();
  EXPECT_FLOAT_EQ(slider.Value(), 75.0f);
  ASSERT_EQ(changes.size(), 4u);  // one change a step of the finger
  EXPECT_NEAR(changes[1], 58.333f, 1e-3f);

  slider.SetInteractable(false);
  EXPECT_FALSE(driver.Press("Canvas/Sensitivity"));
  EXPECT_FLOAT_EQ(slider.Value(), 75.0f);
}

// The whole call is dropped, so neither end changes and the range stays usable.
TEST_F(UiSliderTest, a_range_with_swapped_ends_is_reported_and_kept_as_it_was) {
  slider.SetRange(10.0f, 1.0f);
  EXPECT_TRUE(log.Contains("Slider 'Canvas/Sensitivity': range [10, 1] is unusable; keeping [0, 100]")) << log.Text();
  EXPECT_FLOAT_EQ(slider.MaxValue(), 100.0f);
}

// Both listeners write to one list, so a comparison also checks that the change comes before the
// end of the edit.
struct UiInputFieldTest : UiSceneTest {
  Canvas& canvas = AddCanvas();
  InputField& field = AddImage("Name", canvas.gameObject(), {}).gameObject().AddComponent<InputField>();
  Text& label = AddRect("Text", field.gameObject(), {}).gameObject().AddComponent<Text>();
  std::vector<std::string> lines;

  UiInputFieldTest() {
    field.onValueChanged.AddListener([this](const std::string& t) { lines.push_back("changed " + t); });
    field.onEndEdit.AddListener([this](const std::string& t) { lines.push_back("end " + t); });
  }
};

// Only an edit opened by ActivateInputField can end. The first deactivation finds none running,
// the second ends the one that set Bea, and the third again finds none.
TEST_F(UiInputFieldTest, an_edit_ends_once_with_the_text_and_a_silent_set_raises_nothing) {
  field.SetTextWithoutNotify("Ana");
  field.DeactivateInputField();  // no edit running
  field.ActivateInputField();
  field.SetText("Bea");
  field.DeactivateInputField();
  field.DeactivateInputField();
  EXPECT_EQ(lines, (std::vector<std::string>{"changed Bea", "end Bea"}));

  field.SetInteractable(false);
  field.ActivateInputField();
  EXPECT_FALSE(field.IsFocused());
}

TEST_F(UiInputFieldTest, a_character_limit_cuts_by_characters_not_bytes) {
  field.SetCharacterLimit(3);
  // In UTF-8 the first letter takes two bytes, so a cut after three bytes would leave only two
  // characters. The limit counts letters and keeps three.
  field.SetText("Ñandú");
  EXPECT_EQ(field.GetText(), "Ñan");
}

// The view is 400 high and the content 1000, which leaves 600 of travel. Normalized position 1 is
// the top and 0 the bottom.
struct UiScrollRectTest : UiSceneTest {
  EventSystem& events = AddEventSystem();
  Canvas& canvas = AddCanvas();
  Image& view = AddImage("Credits", canvas.gameObject(), At({700, 300}, {1100, 700}));
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  // 400 wide and 1000 high, its top at the view's top.
  RectTransform& content = AddRect("Content", view.gameObject(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1000}, {0, 0}});
  UiDriver driver;

  UiScrollRectTest() {
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
  }
};

TEST_F(UiScrollRectTest, a_drag_scrolls_the_content_and_stops_at_its_edges) {
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);  // at the top
  // Moving 300 of the 600 units gives 1 - 300/600 = 0.5. The sideways 40 is there to show that a
  // vertical-only view ignores it.
  ASSERT_TRUE(driver.Drag("Canvas/Credits", {40, 300}, 3)) << driver.LastFailure();
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 300.0f);
  EXPECT_FLOAT_EQ(content.AnchoredPosition().x, 0.0f);  // not horizontal
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
  // Adding 900 to the present 300 would reach 1200, so the content is held at 600, its bottom
  // edge.
  ASSERT_TRUE(driver.Drag("Canvas/Credits", {0, 900}, 3)) << driver.LastFailure();
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600.0f);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);

  // The second component is the vertical one, so 1 brings the content back to its top at offset 0.
  scroll.SetNormalizedPosition({0.0f, 1.0f});
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace Engine::Testing
