// The settings and languages screens: every widget's update goes into the settings and, where it
// has an effect, to the service that applies it, loads included.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "core/data/SaveLoadService.h"
#include "input/controls/GameMovementInputPC.h"
#include "platform/core/device/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Slider.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/menus/LanguagesUIView.h"
#include "screens/menus/SettingsUIView.h"
#include "support/TempFolder.h"

namespace Orvalis::Views {
namespace {

// Runs the settings and languages screens over stored option values and follows widget changes
// into the settings, the store and the services they affect. String helpers write the sliders and
// the three-way choices, and the base fixture stores the values, builds the scene and connects the
// movement stick, in that order. The tests open the settings view, then move sliders or press
// buttons. Option values are checked straight after the change, while showing or hiding a view
// needs simulated time to pass first.
std::string SliderObject(const std::string& name, const std::string& key, float max) {
  // The maximum has to leave room for the values the tests use, such as 80 for a sensitivity
  // slider that ends at 100. std::to_string writes a float with six decimals, so 100 becomes
  // 100.000000, which is still a valid JSON number.
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
     {"type": "Slider", "maxValue": )" + std::to_string(max) + R"(},
     {"type": "WidgetSaveFloatProperty"}, {"type": "SliderWidget", "propertyName": ")" + key + R"("}]})";
}

std::string Choice(const std::string& parent, int value) {
  // The button source finds the button on its own object by full path, so this path must match the
  // place where the object ends up. With parent UI/Settings/Quality and value 2 it is
  // UI/Settings/Quality/Option2.
  const std::string path = parent + "/Option" + std::to_string(value);
  return R"({"name": "Option)" + std::to_string(value) + R"(", "components": [{"type": "Button"},
     {"type": "SelectOptionsButtonSource", "optionValue": )" + std::to_string(value) + R"(, "button": {"path": ")" +
         path + R"("}}]})";
}

std::string Choices(const std::string& name, const std::string& key, const std::string& parent) {
  // Here the parent is the path above the widget, without its own name, and the name is added for
  // the options. The list of option paths and the children must stay in step: a fourth option
  // needs an entry in both.
  return R"({"name": ")" + name + R"(", "components": [{"type": "WidgetSaveIntProperty"},
     {"type": "OptionSelectionWidget", "propertyName": ")" + key + R"(", "options": [{"path": ")" + parent + "/" +
         name + R"(/Option0"}, {"path": ")" + parent + "/" + name + R"(/Option1"}, {"path": ")" + parent + "/" + name +
         R"(/Option2"}]}],
   "children": [)" + Choice(parent + "/" + name, 0) + "," + Choice(parent + "/" + name, 1) + "," +
         Choice(parent + "/" + name, 2) + "]}";
}

std::string Screens() {
  // The stick's size of 400 by 400 is the base for the size expected in the slider test. The
  // Settings entry names no trap-skin widget, which is why the first test expects a null one.
  // Header, Credits and Languages are siblings of Settings, so each one's visibility can be
  // checked apart from its own.
  return R"({"objects": [{"name": "UI", "children": [
  {"name": "Header", "components": [{"type": "CanvasGroup"}, {"type": "View"}]},
  {"name": "Credits", "components": [{"type": "CanvasGroup"}, {"type": "View"}]},
  {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "CanvasGroup"},
     {"type": "GameMovementInputPC"}]},
  {"name": "Settings", "components": [{"type": "CanvasGroup"}, {"type": "SettingsUIView",
     "backButton": {"path": "UI/Settings/Back"}, "creditsButton": {"path": "UI/Settings/CreditsButton"},
     "languagesButton": {"path": "UI/Settings/LanguagesButton"},
     "sensitivitySlider": {"path": "UI/Settings/Sensitivity"}, "musicSlider": {"path": "UI/Settings/Music"},
     "soundSlider": {"path": "UI/Settings/Sound"}, "joystickSlider": {"path": "UI/Settings/Joystick"},
     "qualityWidget": {"path": "UI/Settings/Quality"}, "vibrationWidget": {"path": "UI/Settings/Vibration"},
     "creditsView": {"path": "UI/Credits"}, "languagesView": {"path": "UI/Languages"}}],
   "children": [
     {"name": "Back", "components": [{"type": "Button"}]},
     {"name": "CreditsButton", "components": [{"type": "Button"}]},
     {"name": "LanguagesButton", "components": [{"type": "Button"}]},
     )" + SliderObject("Sensitivity", "Sensitivity", 100) + "," + SliderObject("Music", "Music", 1) + "," +
         SliderObject("Sound", "Sound", 1) + "," + SliderObject("Joystick", "Joystick", 2) + "," +
         Choices("Quality", "Quality", "UI/Settings") + "," + Choices("Vibration", "Vibration", "UI/Settings") + R"(]},
  {"name": "Languages", "components": [{"type": "CanvasGroup"}, {"type": "LanguagesUIView",
     "backButton": {"path": "UI/Languages/Back"}, "languageSelection": {"path": "UI/Languages/Language"}}],
   "children": [{"name": "Back", "components": [{"type": "Button"}]}, )" +
         Choices("Language", "Language", "UI/Languages") + R"(]}
]}]})";
}

// Prepares everything in a base class, since the view references in the derived class are bound by
// member initializers that need a finished scene.
struct SettingsScene : Testing::OptionsSceneTest {
  SettingsScene() {
    // The values go into the store before the scene is built, so they are there whenever a widget
    // loads. Language gets none.
    store.SetFloat("Sensitivity", 35.0f);
    store.SetFloat("Music", 0.5f);
    store.SetFloat("Sound", 0.5f);
    store.SetFloat("Joystick", 1.0f);
    store.SetInt("Quality", 1);
    store.SetInt("Vibration", 1);
    Build(Screens());
    // The stick exists only after Build, and the stick-size option reaches it through this pointer
    // in the input scheme.
    input->scheme.movementInput = &Get<Game::Input::GameMovementInputPC>("UI/Stick");
    Step();
  }
};

class SettingsScreensTest : public SettingsScene {
 public:
  SettingsUIView& settingsView = Get<SettingsUIView>("UI/Settings");
  LanguagesUIView& languages = Get<LanguagesUIView>("UI/Languages");

  void Open() {
    // The header is handed over as the view that the back button later brings up again. Forget
    // lets the show run without being awaited, and the steps that follow carry it forward.
    settingsView.Show(&Get<View>("UI/Header"), Engine::CancellationToken()).Forget();
    StepSeconds(0.3);
  }
  void Click(const std::string& path) { Get<Engine::Button>(path).Press(); }
};

TEST_F(SettingsScreensTest, the_first_show_loads_every_stored_option_into_the_settings) {
  EXPECT_FALSE(settingsView.Visible());
  Open();
  EXPECT_FLOAT_EQ(settings->SensivityValue(), 35.0f);
  EXPECT_EQ(settings->GraphicsQuality(), 1);
  EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 1);
  // The choice is stored as an integer but read as a bool: 1 counts as on here, and Option0 turns
  // it off in the next test.
  EXPECT_TRUE(settings->Vibration());
  EXPECT_TRUE(log.Contains("Settings: sensitivity 35")) << log.Text();
  EXPECT_EQ(settingsView.TrapSkinWidget(), nullptr);  // this level has none
}

TEST_F(SettingsScreensTest, the_stick_slider_sizes_the_movement_stick_and_the_music_slider_silences_the_music) {
  Open();
  Get<Engine::Slider>("UI/Settings/Joystick").SetValue(0.8f);
  EXPECT_FLOAT_EQ(settings->JoystickSize(), 0.8f);
  // 0.8 of the scene's 400 by 400 is 320 by 320.
  EXPECT_EQ(Get<Engine::RectTransform>("UI/Stick").SizeDelta(), glm::vec2(320.0f, 320.0f));

  Get<Engine::Slider>("UI/Settings/Music").SetValue(0.0f);
  EXPECT_FLOAT_EQ(settings->Music(), 0.0f);
  // Calling back() on an empty vector is undefined, so the test stops here if no volume was sent.
  // Only the last volume counts, because earlier ones may come from loading.
  ASSERT_FALSE(audio->musicVolumes.empty());
  EXPECT_FLOAT_EQ(audio->musicVolumes.back(), 0.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("Music"), 0.0f);

  Click("UI/Settings/Vibration/Option0");
  EXPECT_FALSE(settings->Vibration());
  Click("UI/Settings/Quality/Option2");
  // The third quality option also lowers the target frame rate, so one click is checked in both
  // the engine and the store.
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
  EXPECT_EQ(store.GetInt("Quality"), 2);
}

TEST_F(SettingsScreensTest, back_after_opening_the_credits_hides_only_the_settings_and_shows_the_header) {
  Open();
  Click("UI/Settings/CreditsButton");
  StepSeconds(0.3);
  EXPECT_TRUE(Get<View>("UI/Credits").Visible());
  Click("UI/Settings/Back");
  StepSeconds(0.5);
  EXPECT_FALSE(settingsView.Visible());
  // Credits lies beside Settings in the tree, so it can't be hidden through its parent; only an
  // explicit hide would fail this.
  EXPECT_TRUE(Get<View>("UI/Credits").Visible());
  EXPECT_TRUE(Get<View>("UI/Header").Visible());
}

TEST_F(SettingsScreensTest, choosing_a_language_sets_it_in_the_settings_and_the_localization_in_one_step) {
  Open();
  Click("UI/Settings/LanguagesButton");
  StepSeconds(0.3);
  ASSERT_TRUE(languages.Visible());
  // Drops whatever was recorded while the screens opened. The exact comparison below then counts
  // the click alone and also fails if the language is set twice.
  localization->languagesSet.clear();
  Click("UI/Languages/Language/Option1");
  EXPECT_EQ(settings->Language(), 1);
  EXPECT_EQ(localization->languagesSet, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(store.GetInt("Language"), 1);
  Click("UI/Languages/Back");
  StepSeconds(0.3);
  EXPECT_FALSE(languages.Visible());
  EXPECT_TRUE(settingsView.Visible());
}

TEST_F(SettingsScreensTest, a_destroyed_settings_screen_no_longer_answers_its_widgets) {
  Open();
  // Only the view component goes. The slider's object stays, so it can still be found and moved
  // below.
  Engine::Destroy(settingsView);
  Step();
  Get<Engine::Slider>("UI/Settings/Sensitivity").SetValue(80.0f);
  // 35 is the stored value that Open loaded, so the move to 80 has not reached the settings.
  EXPECT_FLOAT_EQ(settings->SensivityValue(), 35.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("Sensitivity"), 80.0f);  // the widget still saves its own value
}

}  // namespace
}  // namespace Orvalis::Views
