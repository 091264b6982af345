// The option widgets over the real save service and the SQLite preference store: each loads its
// stored value when it first starts and whenever it is enabled again, raises its update, and its
// saver writes the value back; options show their look through feedback responses.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "core/data/SaveLoadService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/localization/LocalizedText.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/widgets/CheckBoxWidget.h"
#include "screens/widgets/CustomCheckboxWidget.h"
#include "screens/widgets/InputWidget.h"
#include "screens/widgets/OptionSelectionWidgetSlider.h"
#include "screens/widgets/SelectOption.h"
#include "screens/widgets/SelectTrapSkinWidget.h"
#include "screens/widgets/SliderWidget.h"
#include "screens/widgets/feedback/FeedbackWidgetInteractResponses.h"
#include "support/TempFolder.h"

namespace Orvalis::UI::Widgets {
namespace {

// Writes the JSON of one option: a button, its value, and a response that switches the child Mark
// on or off. References are full paths from the root, so parent must be one too: "UI/Quality" with
// value 1 gives "UI/Quality/Option1" and "UI/Quality/Option1/Mark".
std::string Option(const std::string& parent, int value, int x) {
  const std::string path = parent + "/Option" + std::to_string(value);
  return R"({"name": "Option)" + std::to_string(value) + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": [
      {"type": "Button"},
      {"type": "SelectOptionsButtonSource", "optionValue": )" + std::to_string(value) +
         R"(, "button": {"path": ")" + path + R"("}, "responses": {"path": ")" + path + R"("}},
      {"type": "ActivateFeedbackWidgetInteractResponse", "changeActiveStateObject": {"path": ")" + path +
         R"(/Mark"}}],
    "children": [{"name": "Mark"}]})";
}

// The children array for the values 0, 1 and 2, placed 100 apart. The sliding marker's test relies
// on these positions: option 2 sits at x = 200 and option 0 at x = 0.
std::string Options(const std::string& parent) {
  return "[" + Option(parent, 0, 0) + "," + Option(parent, 1, 100) + "," + Option(parent, 2, 200) + "]";
}

// The references to the same three options, in the order of their values. Adding an option means
// changing this list and the one above together.
std::string OptionRefs(const std::string& parent) {
  return R"([{"path": ")" + parent + R"(/Option0"}, {"path": ")" + parent + R"(/Option1"}, {"path": ")" + parent +
         R"(/Option2"}])";
}

// One object per kind of widget. Some list the saver before the widget and some after it, so
// loading and saving have to work in either order. Custom has no saver on purpose of its test:
// what changes there never reaches the store.
std::string Widgets() {
  // Difficulty needs its marker as a first child, so substr(1) drops the opening bracket that
  // Options returns and the options follow the marker in one array.
  return R"({"objects": [{"name": "UI", "children": [
  {"name": "Quality", "components": [
     {"type": "OptionSelectionWidget", "propertyName": "Quality", "options": )" + OptionRefs("UI/Quality") + R"(},
     {"type": "WidgetSaveIntProperty"}],
   "children": )" + Options("UI/Quality") + R"(},
  {"name": "Difficulty", "components": [
     {"type": "WidgetSaveIntProperty"},
     {"type": "OptionSelectionWidgetSlider", "propertyName": "Difficulty", "slider": {"path": "UI/Difficulty/Marker"},
      "options": )" + OptionRefs("UI/Difficulty") + R"(}],
   "children": [{"name": "Marker"}, )" + Options("UI/Difficulty").substr(1) + R"(},
  {"name": "Vibration", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle"},
     {"type": "WidgetSaveBoolProperty"}, {"type": "CheckBoxWidget", "propertyName": "Vibration"}]},
  {"name": "Sensitivity", "components": [{"type": "RectTransform"}, {"type": "Image"},
     {"type": "Slider", "minValue": 1, "maxValue": 100, "value": 1},
     {"type": "WidgetSaveFloatProperty"}, {"type": "SliderWidget", "propertyName": "Sensitivity"}]},
  {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "InputField"},
     {"type": "WidgetSaveStringProperty"}, {"type": "InputWidget", "propertyName": "PlayerName"}]},
  {"name": "TrapSkin", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
     {"type": "SelectTrapSkinWidget", "propertyName": "TrapSkinSelected", "button": {"path": "UI/TrapSkin"},
      "enabledImage": {"path": "UI/TrapSkin/On"}}, {"type": "WidgetSaveBoolProperty"}],
   "children": [{"name": "On", "components": [{"type": "Image"}]}]},
  {"name": "Custom", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
     {"type": "CustomCheckboxWidget", "propertyName": "Custom", "button": {"path": "UI/Custom"},
      "enabledImage": {"path": "UI/Custom/On"}}],
   "children": [{"name": "On", "components": [{"type": "Image"}]}]},
  {"name": "Hints", "components": [
     {"type": "OptionSelectionWidget", "propertyName": "Hints", "options": )" + OptionRefs("UI/Hints") + R"(},
     {"type": "WidgetAchieveOrFailEvent", "eventName": "HintsOn"}],
   "children": )" + Options("UI/Hints") + R"(}
]}]})";
}

// The widgets over a data folder of their own, with a store opened before the scene is built.
class OptionWidgetsTest : public Testing::ScreensSceneTest {
 public:
  // These members depend on their order: the folder exists before the store opens in it, and the
  // scope makes that store current before the save service is created. They are destroyed in
  // reverse, so the store closes before its folder goes.
  Engine::Testing::TempFolder data;
  std::unique_ptr<Engine::PreferenceStore> store = std::make_unique<Engine::PreferenceStore>(data.Path());
  std::unique_ptr<Engine::PlayerPrefs::Scope> storeScope = std::make_unique<Engine::PlayerPrefs::Scope>(*store);
  // The service puts "Opt_" in front of each property name, so the widget property "Quality" is
  // the store key "Opt_Quality".
  Data::SaveLoadService& save = Create("SaveLoad").AddComponent<Data::SaveLoadService>("Opt_");

  // Only the save service is bound here. The widgets are built by a separate call, so that a test
  // can first put into the store what they are to load.
  OptionWidgetsTest() {
    container.Bind<Data::ISaveLoadService>().FromInstance(static_cast<Data::ISaveLoadService&>(save));
  }
  void BuildWidgets() {
    Build(Widgets());
    Step();
  }
  // Counts the updates of a widget from now on, so those raised while it loaded are left out. The
  // result is an index for Count: 0 for the first counter, 1 for the next.
  int Updates(IWidget& widget) {
    // The handler shares ownership of its number. The counters list is destroyed before the
    // subscriptions, and the number must outlive the handler.
    auto counter = std::make_shared<int>(0);
    counting.push_back(widget.OnUpdateValue.Add([counter] { ++*counter; }));
    counters.push_back(counter);
    return static_cast<int>(counters.size() - 1);
  }
  int Count(int counter) const { return *counters[static_cast<size_t>(counter)]; }
  // Mark is declared without components, so it is reached through its transform.
  bool Marked(const std::string& option) { return Get<Engine::Transform>(option + "/Mark").gameObject().ActiveSelf(); }
  void Click(const std::string& path) { Get<Engine::Button>(path).Press(); }

  std::vector<Engine::Subscription> counting;
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(OptionWidgetsTest, a_stored_choice_is_shown_on_load_and_a_click_chooses_and_stores_another) {
  // The value is stored before the scene is built, because the widgets load as they start.
  store->SetInt("Opt_Quality", 2);
  BuildWidgets();
  auto& quality = Get<OptionSelectionWidget>("UI/Quality");
  EXPECT_EQ(quality.GetInt(), 2);
  EXPECT_TRUE(quality.Initialized());
  EXPECT_TRUE(Marked("UI/Quality/Option2"));
  EXPECT_FALSE(Marked("UI/Quality/Option0"));
  EXPECT_FALSE(Marked("UI/Quality/Option1"));

  // The handler reads the new value before the look changes.
  bool markedWhenRaised = true;
  // The flag starts as true, so the false expected below also proves that the handler ran.
  auto seen = quality.OnUpdateValue.Add([&] { markedWhenRaised = Marked("UI/Quality/Option1"); });
  Click("UI/Quality/Option1");
  EXPECT_EQ(quality.GetInt(), 1);
  EXPECT_FALSE(markedWhenRaised);
  EXPECT_TRUE(Marked("UI/Quality/Option1"));
  EXPECT_FALSE(Marked("UI/Quality/Option2"));
  EXPECT_EQ(store->GetInt("Opt_Quality"), 1);

  // Choosing it again raises and saves again.
  const int updates = Updates(quality);
  Click("UI/Quality/Option1");
  EXPECT_EQ(Count(updates), 1);
}

// A level presets its choice; a stored one, 0 included, wins over it.
TEST_F(OptionWidgetsTest, with_nothing_stored_the_authored_choice_is_shown_and_stored_and_a_stored_0_wins) {
  // Builds one selection under its own root name, so that Get finds the right one while the
  // earlier still exists. Both use the property "Mode" and therefore the same store key, with 2 as
  // the authored choice.
  auto build = [&](const std::string& name) {
    Build(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "WidgetSaveIntProperty"},
       {"type": "OptionSelectionWidget", "propertyName": "Mode", "selected": 2, "options": )" +
          OptionRefs(name) + R"(}],
     "children": )" + Options(name) + R"(}]})");
    Step();
    return &Get<OptionSelectionWidget>(name);
  };
  OptionSelectionWidget* fresh = build("First");
  EXPECT_EQ(fresh->GetInt(), 2);
  EXPECT_TRUE(Marked("First/Option2"));
  EXPECT_EQ(store->GetInt("Opt_Mode"), 2);

  // 0 is the hard case: it is also what an integer read often gives for a missing key. The second
  // selection must show it instead of its authored 2.
  store->SetInt("Opt_Mode", 0);
  OptionSelectionWidget* stored = build("Second");
  EXPECT_EQ(stored->GetInt(), 0);
  EXPECT_TRUE(Marked("Second/Option0"));
  EXPECT_FALSE(Marked("Second/Option2"));
}

TEST_F(OptionWidgetsTest, a_stored_choice_outside_the_sliding_options_is_held_to_the_last_and_stored_so) {
  // The options are 0 to 2, so 7 is held to 2. The saver then replaces the 7 in the store, and the
  // marker stands at that option's x = 200.
  store->SetInt("Opt_Difficulty", 7);
  BuildWidgets();
  auto& difficulty = Get<OptionSelectionWidgetSlider>("UI/Difficulty");
  auto& marker = Get<Engine::Transform>("UI/Difficulty/Marker");
  EXPECT_EQ(difficulty.GetInt(), 2);
  EXPECT_FLOAT_EQ(marker.Position().x, 200.0f);  // put there at once
  EXPECT_TRUE(Marked("UI/Difficulty/Option2"));
  EXPECT_EQ(store->GetInt("Opt_Difficulty"), 2);
  EXPECT_TRUE(log.Contains("Difficulty: option 7 is outside the 3 options; choosing 2")) << log.Text();

  // Another option: the marker slides there over 0.25 s.
  Click("UI/Difficulty/Option0");
  // No time has passed since the click, so the marker has not moved yet.
  EXPECT_FLOAT_EQ(marker.Position().x, 200.0f);
  // 0.1 s is inside the 0.25 s slide. Only the bounds are checked, so the test does not depend on
  // the curve of the movement. The next 0.2 s make 0.3 s, past the end.
  StepSeconds(0.1);
  EXPECT_GT(marker.Position().x, 0.0f);
  EXPECT_LT(marker.Position().x, 200.0f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(marker.Position().x, 0.0f);
  // The chosen one again: no slide, the marker is simply there.
  Click("UI/Difficulty/Option0");
  EXPECT_FLOAT_EQ(marker.Position().x, 0.0f);
}

TEST_F(OptionWidgetsTest, a_check_box_raises_only_when_the_stored_state_differs_and_reloads_when_enabled_again) {
  store->SetInt("Opt_Vibration", 1);
  BuildWidgets();
  auto& vibration = Get<CheckBoxWidget>("UI/Vibration");
  EXPECT_TRUE(vibration.GetBool());
  EXPECT_EQ(store->GetInt("Opt_Vibration"), 1);  // written back by its saver

  // Counting starts after the first load, so only enabling the widget again could add to it.
  const int updates = Updates(vibration);
  vibration.gameObject().SetActive(false);
  vibration.gameObject().SetActive(true);  // the same stored state: nothing raised
  EXPECT_EQ(Count(updates), 0);

  // A change without a saver is replaced by the stored value at the next enabling.
  auto& custom = Get<CustomCheckboxWidget>("UI/Custom");
  // The store is changed behind the widget's back, and enabling it again is what makes it read the
  // 1.
  store->SetInt("Opt_Custom", 1);
  custom.gameObject().SetActive(false);
  custom.gameObject().SetActive(true);
  EXPECT_TRUE(custom.GetBool());
  // This changes the widget alone: the store still holds 1, so the next enabling turns it on
  // again, together with its picture.
  custom.SetDisable();
  EXPECT_FALSE(custom.GetBool());
  custom.gameObject().SetActive(false);
  custom.gameObject().SetActive(true);
  EXPECT_TRUE(custom.GetBool());
  EXPECT_TRUE(Get<Engine::Transform>("UI/Custom/On").gameObject().ActiveSelf());
}

TEST_F(OptionWidgetsTest, a_custom_check_box_click_only_asks_while_the_trap_skin_switch_flips_itself) {
  BuildWidgets();
  auto& custom = Get<CustomCheckboxWidget>("UI/Custom");
  // A click on the custom box leaves the state to whoever listens to this event: the value stays
  // false and no update is raised. The trap skin switch below flips itself and its saver stores 1.
  int asked = 0;
  auto asking = custom.OnClickCheckboxEvent.Add([&] { ++asked; });
  const int customUpdates = Updates(custom);
  Click("UI/Custom");
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(custom.GetBool());
  EXPECT_EQ(Count(customUpdates), 0);

  auto& skin = Get<SelectTrapSkinWidget>("UI/TrapSkin");
  Click("UI/TrapSkin");
  EXPECT_TRUE(skin.GetBool());
  EXPECT_TRUE(Get<Engine::Transform>("UI/TrapSkin/On").gameObject().ActiveSelf());
  EXPECT_EQ(store->GetInt("Opt_TrapSkinSelected"), 1);
}

TEST_F(OptionWidgetsTest, a_slider_and_a_text_field_store_their_values_and_load_them_back) {
  BuildWidgets();
  auto& slider = Get<Engine::Slider>("UI/Sensitivity");
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);  // a missing key loads 0, held at the range's start
  // A slider change is stored at once, without the end of an edit or a step.
  slider.SetValue(42.5f);
  EXPECT_FLOAT_EQ(store->GetFloat("Opt_Sensitivity"), 42.5f);

  auto& field = Get<Engine::InputField>("UI/Name");
  // The field must be in an edit for its end to mean anything: the text set in between stays out
  // of the store until the field is deactivated.
  field.ActivateInputField();
  field.SetText("Nora");
  EXPECT_EQ(store->GetString("Opt_PlayerName"), "");  // stored at the end of the edit only
  field.DeactivateInputField();
  EXPECT_EQ(store->GetString("Opt_PlayerName"), "Nora");
  EXPECT_TRUE(log.Contains("On End edit"));

  // Both values go straight into the store, so the widgets can only get them by loading again. 80
  // lies within the slider's range of 1 to 100 and comes back unchanged.
  store->SetFloat("Opt_Sensitivity", 80.0f);
  store->SetString("Opt_PlayerName", "Iria");
  slider.gameObject().SetActive(false);
  slider.gameObject().SetActive(true);
  field.gameObject().SetActive(false);
  field.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Get<SliderWidget>("UI/Sensitivity").GetFloat(), 80.0f);
  EXPECT_EQ(Get<InputWidget>("UI/Name").GetString(), "Iria");
}

// A value given to the selection and whether the event must count as achieved after it.
struct AchieveCase {
  int value;
  bool achieved;
};
class WidgetAchieveOrFailEventTest : public OptionWidgetsTest, public testing::WithParamInterface<AchieveCase> {};

TEST_P(WidgetAchieveOrFailEventTest, only_the_value_1_achieves_the_event) {
  BuildWidgets();
  auto event = events->GetCheckableEvent("HintsOn");
  int fails = 0;
  // The handler is added after the widgets were built, so a failure raised during loading is not
  // counted.
  auto failing = event->OnFail.Add([&] { ++fails; });
  auto& hints = Get<OptionSelectionWidget>("UI/Hints");
  // Setting the value and raising the update are two calls; it is the update that the event
  // component answers.
  hints.SetInt(GetParam().value);
  hints.UpdateValue();
  EXPECT_EQ(event->Achieved(), GetParam().achieved);
  // Any value other than 1 must fail the event exactly once, and 1 must not fail it at all.
  EXPECT_EQ(fails, GetParam().achieved ? 0 : 1);
}

// 2 and -1 are here because being other than 0 is not enough.
INSTANTIATE_TEST_SUITE_P(Values, WidgetAchieveOrFailEventTest,
                         testing::Values(AchieveCase{1, true}, AchieveCase{0, false}, AchieveCase{2, false},
                                         AchieveCase{-1, false}));

}  // namespace
}  // namespace Orvalis::UI::Widgets
