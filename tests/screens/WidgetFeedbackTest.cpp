// The options' feedback responses and the press buttons: what each sets, how a quick second move
// is redirected, and which presses count.
#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "platform/core/Time.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "screens/widgets/buttons/MoveToOnPressButton.h"
#include "screens/widgets/feedback/FeedbackWidgetInteractResponses.h"

namespace Orvalis::UI::Widgets {
namespace {

// Drives the feedback responses and the press and release buttons, then reads where the panel
// stands and how the label looks. The movement response and both buttons share one panel, so the
// target tells which of them moved it: x is 100 for a select, 300 for the press button and -300
// for the release button. The text and colour responses share the label in the same way. Moves are
// checked after stepping past their duration, except where a test looks at one midway.
constexpr const char* kScene = R"({"objects": [{"name": "UI", "children": [
  {"name": "Panel", "components": [{"type": "RectTransform"}]},
  {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "LocalizedText"}]},
  {"name": "Feedback", "components": [
     {"type": "MovementFeedbackWidgetInteractResponse", "moveTransform": {"path": "UI/Panel"},
      "selectedPosition": [100, 50, 0], "deselectedPosition": [0, 0, 0], "movementDuration": 0.2},
     {"type": "UpdateTextFeedbackWidgetInteractResponse", "text": {"path": "UI/Label"}, "key": "menu_easy"},
     {"type": "ColorFeedbackWidgetInteractResponse", "text": {"path": "UI/Label"},
      "selectedColor": [1, 0, 0, 1], "deselectedColor": [0, 0, 1, 1]}]},
  {"name": "Open", "components": [{"type": "RectTransform"}, {"type": "Button"},
     {"type": "MoveToOnPressButton", "rectTransform": {"path": "UI/Panel"}, "toLocalPosition": [300, 0, 0],
      "animDuration": 0.5}]},
  {"name": "Bare", "components": [
     {"type": "MoveToOnReleaseButton", "rectTransform": {"path": "UI/Panel"}, "toLocalPosition": [-300, 0, 0],
      "animDuration": 0.5}]}
]}]})";

// Builds the scene before the derived class binds its panel and movement references.
struct FeedbackScene : Testing::ScreensSceneTest {
  FeedbackScene() {
    Build(kScene);
    Step();
  }
};

class WidgetFeedbackTest : public FeedbackScene {
 public:
  Engine::RectTransform& panel = Get<Engine::RectTransform>("UI/Panel");
  MovementFeedbackWidgetInteractResponse& movement = Get<MovementFeedbackWidgetInteractResponse>("UI/Feedback");
  Engine::PointerEventData pointer;
};

TEST_F(WidgetFeedbackTest, a_deselect_during_the_select_move_jumps_to_the_selected_place_then_slides_back) {
  movement.Select();
  // Half of the 0.2 second move, so the panel is still on its way when the deselect comes.
  StepSeconds(0.1);
  EXPECT_LT(panel.AnchoredPosition().x, 100.0f);
  movement.Deselect();
  // No time passes between the deselect and this check, so the interrupted move must be completed
  // at once. The slide back therefore starts from (100, 50) and not from the halfway point.
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, 50.0f);
  // Slightly longer than the 0.2 second slide, so the panel has come to rest at zero.
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, 0.0f);
}

TEST_F(WidgetFeedbackTest, raising_the_events_runs_the_looks_and_the_text_keeps_its_key_after_deselect) {
  auto& text = Get<UpdateTextFeedbackWidgetInteractResponse>("UI/Feedback");
  auto& colour = Get<ColorFeedbackWidgetInteractResponse>("UI/Feedback");
  // The events are raised instead of calling Select, so this also checks that the responses listen
  // to their own events.
  text.OnSelect.Raise();
  colour.OnSelect.Raise();
  auto& label = Get<Engine::Text>("UI/Label");
  EXPECT_EQ(Get<Engine::LocalizedText>("UI/Label").Term(), "menu_easy");
  EXPECT_EQ(label.Color(), Engine::Color(1, 0, 0, 1));
  text.OnDeselect.Raise();
  colour.OnDeselect.Raise();
  // The text response has a single key and nothing to return to, whereas the colour response has a
  // separate deselected colour.
  EXPECT_EQ(Get<Engine::LocalizedText>("UI/Label").Term(), "menu_easy");
  EXPECT_EQ(label.Color(), Engine::Color(0, 0, 1, 1));
}

TEST_F(WidgetFeedbackTest, a_press_counts_only_on_an_interactable_button_or_where_there_is_none) {
  auto& open = Get<MoveToOnPressButton>("UI/Open");
  Get<Engine::Button>("UI/Open").SetInteractable(false);
  open.OnPointerDown(pointer);
  // Longer than the 0.5 second animation: had the press counted, the panel would be at 300 by now.
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, 0.0f);

  // Bare has no Button component, so there is no interactable state to block the release and the
  // panel moves.
  Get<MoveToOnReleaseButton>("UI/Bare").OnPointerUp(pointer);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, -300.0f);
}

TEST_F(WidgetFeedbackTest, a_press_button_slides_at_normal_speed_while_the_game_is_paused) {
  pause->PauseGame(false, Engine::CancellationToken()).Forget();
  // A time scale of zero has to be certain here, or the slide below would not prove that it runs
  // independently of game time. It must cover all 300 units within the 0.6 seconds stepped.
  ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);
  Get<MoveToOnPressButton>("UI/Open").OnPointerDown(pointer);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(panel.AnchoredPosition().x, 300.0f);
  pause->UnpauseGame(true);
}

}  // namespace
}  // namespace Orvalis::UI::Widgets
