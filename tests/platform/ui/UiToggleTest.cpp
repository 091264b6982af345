/*
 * Checks how a toggle changes state on clicks and on sets from code, alone and as a member of a
 * group. Clicks are handed straight to the toggle, so no event system is needed. Each toggle's
 * listener writes its name and new state to one list shared by the test, which therefore shows the
 * order of changes across toggles as well as their number. Silent sets must leave that list
 * untouched while the states still follow the group's rule.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/widgets/ToggleGroup.h"
#include "support/UiSceneTest.h"

namespace Engine::Testing {
namespace {

struct UiToggleTest : UiSceneTest {
  Canvas& canvas = AddCanvas();
  std::vector<std::string> events;

  Toggle& AddToggle(const std::string& name, bool on = false) {
    Toggle& toggle = AddImage(name, canvas.gameObject(), {}).gameObject().AddComponent<Toggle>();
    // The starting state is set silently and before the listener is attached, so it leaves no
    // entry in events.
    toggle.SetIsOnWithoutNotify(on);
    toggle.onValueChanged.AddListener([this, name](bool value) { events.push_back(name + (value ? ":on" : ":off")); });
    return toggle;
  }
};

TEST_F(UiToggleTest, a_click_flips_the_state_and_reports_each_change_once) {
  Toggle& toggle = AddToggle("Sound");
  Image& checkmark = AddImage("Checkmark", toggle.gameObject(), {});
  toggle.SetGraphic(&checkmark);
  EXPECT_FLOAT_EQ(checkmark.RendererAlpha(), 0.0f);

  PointerEventData click;
  toggle.OnPointerClick(click);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_FLOAT_EQ(checkmark.RendererAlpha(), 1.0f);
  toggle.SetIsOn(true);  // already on: nothing
  toggle.OnPointerClick(click);
  EXPECT_EQ(events, (std::vector<std::string>{"Sound:on", "Sound:off"}));

  click.SetButton(InputButton::Right);
  toggle.OnPointerClick(click);
  toggle.SetInteractable(false);
  // The button goes back to left so that only the lost interactability can stop this click; the
  // one before it was ignored for being a right click.
  click.SetButton(InputButton::Left);
  toggle.OnPointerClick(click);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(UiToggleTest, a_silent_set_changes_the_state_without_an_event) {
  Toggle& toggle = AddToggle("Vibration");
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle.IsOn());
  toggle.SetIsOn(false);
  EXPECT_EQ(events, (std::vector<std::string>{"Vibration:off"}));
}

TEST_F(UiToggleTest, turning_one_toggle_of_a_group_on_turns_the_others_off_first) {
  ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
  Toggle& easy = AddToggle("Easy", true);
  Toggle& hard = AddToggle("Hard");
  easy.SetGroup(&group);
  hard.SetGroup(&group);

  hard.SetIsOn(true);
  EXPECT_FALSE(easy.IsOn());
  EXPECT_EQ(events, (std::vector<std::string>{"Easy:off", "Hard:on"}));

  events.clear();
  // The silence covers the whole group: hard is switched off as a consequence and raises no event
  // either.
  easy.SetIsOnWithoutNotify(true);
  EXPECT_FALSE(hard.IsOn());
  EXPECT_TRUE(events.empty());
}

TEST_F(UiToggleTest, the_last_toggle_on_stays_on_unless_the_group_allows_switching_off) {
  ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
  Toggle& only = AddToggle("Only", true);
  only.SetGroup(&group);

  // The refused switch-off is still heard, as a single event that carries the state the toggle
  // ends in, which is on.
  only.SetIsOn(false);
  EXPECT_TRUE(only.IsOn());
  EXPECT_EQ(events, (std::vector<std::string>{"Only:on"}));

  group.SetAllowSwitchOff(true);
  only.SetIsOn(false);
  EXPECT_FALSE(only.IsOn());
  EXPECT_EQ(events.back(), "Only:off");
}

TEST_F(UiToggleTest, a_group_that_starts_with_none_on_turns_its_first_toggle_on_silently) {
  ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
  Toggle& first = AddToggle("First");
  Toggle& second = AddToggle("Second");
  first.SetGroup(&group);
  second.SetGroup(&group);
  // Both toggles joined while off. The group makes its choice by the end of this step, taking the
  // one that joined first.
  Step();
  EXPECT_TRUE(first.IsOn());
  EXPECT_FALSE(second.IsOn());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&first}));
}

}  // namespace
}  // namespace Engine::Testing
