// The demo's settings and languages screens over two runs of the program on one data folder: the
// first run changes every option through its widget, the second reads each one back, through the
// settings loader at start and through the widgets when the screens show again.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/data/ISettings.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputControllerManager.h"
#include "platform/StandardSystems.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InjectionSystem.h"
#include "platform/di/SceneContext.h"
#include "platform/level/LevelLoader.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/review/StoreReview.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/ui/events/UiDriver.h"
#include "screens/menus/LanguagesUIView.h"
#include "screens/menus/MainMenu.h"
#include "screens/menus/SettingsUIView.h"
#include "screens/widgets/CustomCheckboxWidget.h"
#include "support/TempFolder.h"

namespace {

// The same folder is opened as the level and loaded as the source of the localization tables.
const std::string kDemo = std::string(BRASK_SOURCE_DIR) + "/levels/demo";

// One run of the demo as `brask play` makes it, on a given data folder.
struct DemoRun {
  // Declaration order matters from here down: members are built top to bottom and destroyed bottom
  // to top. Each Scope follows the object it is given, so it ends before that object does, and the
  // runtime comes before the injection and standard systems that take it.
  Engine::PreferenceStore prefs;
  Engine::PlayerPrefs::Scope prefsScope{prefs};
  Engine::LocalizationTables localization;
  Engine::Localization::Scope localizationScope{localization};
  Engine::AdMediation ads;
  Engine::AdMediation::Scope adsScope{ads};
  Engine::StoreReview review;
  Engine::StoreReview::Scope reviewScope{review};
  Engine::Runtime runtime;
  Engine::InjectionSystem injection{runtime};
  Engine::StandardSystems systems{runtime};
  Engine::LevelLoader loader = Engine::LevelLoader::Open(kDemo);

  // The data folder reaches only the preference store, so two runs given the same path share their
  // stored options and nothing else through this constructor.
  explicit DemoRun(const std::filesystem::path& data) : prefs(data) {
    // The fixed locale keeps the machine's own language out of the run. As both runs set the same
    // one, Spanish in a second run must come from the stored choice.
    localization.SetSystemLocale("C");
    localization.LoadFolder(kDemo);
    // The scene is loaded last, once the tables are filled and injection knows the level, because
    // its objects may ask for both as they start.
    injection.SetLevel(loader);
    runtime.LoadScene(0);
  }
  // The shutdown runs in the destructor's body, while the preferences, tables and other members
  // still exist; they are destroyed only afterwards.
  ~DemoRun() { runtime.Shutdown(); }

  // Checks the condition before each frame and once more after the last, so a condition met by the
  // final step still counts. It runs at most `frames` steps, and with 0 it is a plain check.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      runtime.Step();
    }
    return done();
  }
  // Counts 60 frames to a second and adds 0.5 to round to the nearest whole frame: 0.6 s gives
  // 36.5, cut to 36 frames.
  void StepSeconds(double seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  template <class T>
  T& Find() {
    // A missing object throws, so callers get a reference they can use without a null check.
    T* found = runtime.FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error("no such object in the demo");
    return *found;
  }
  // The main scene's services, which the screens and the settings loader are given.
  Engine::DiContainer& MainServices() {
    // Takes the container of the first root object that carries a scene context. Settings and
    // Localization both resolve from it, so the tests look at the services of this scene and not
    // at another context's.
    for (Engine::GameObject* root : runtime.GetSceneByName("Main")->GetRootGameObjects())
      if (auto* context = root->GetComponent<Engine::SceneContext>()) return *context->Container();
    throw std::runtime_error("the main scene has no context");
  }
  Orvalis::Data::ISettings& Settings() { return MainServices().Resolve<Orvalis::Data::ISettings>(); }
  Orvalis::Game::ILocalizationService& Localization() {
    return MainServices().Resolve<Orvalis::Game::ILocalizationService>();
  }
  void Press(const std::string& path) {
    // A path that finds nothing records a failure naming the path and leaves this helper only; the
    // calling test carries on.
    Engine::GameObject* object = Engine::UiDriver::Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<Engine::Button>()->Press();
  }
  Engine::Slider& SliderAt(const std::string& path) { return *Engine::UiDriver::Find(path)->GetComponent<Engine::Slider>(); }
  void OpenSettings() {
    // Shows the view directly instead of pressing a menu button. Nothing awaits the task, so the
    // 30 frames that follow are what let it advance.
    Find<Orvalis::Views::SettingsUIView>().Show(Engine::CancellationToken()).Forget();
    StepSeconds(0.5);
  }
  // The touch scheme, as F1 switches to it: the settings then show the stick size and vibration.
  void UseTouchScheme() {
    // The call names no scheme, it only changes from the current one. The tests therefore call
    // this once per run, starting from the keyboard scheme.
    MainServices().Resolve<Orvalis::Game::Input::IGameInputControllerManager>().ChangeControls().Forget();
    StepSeconds(0.5);
  }
  void OpenLanguages() {
    // The button sits on the settings screen, so OpenSettings has to come first.
    Press("MainMenu/Settings/LanguagesButton");
    StepSeconds(0.5);
  }
};

// Each test gets a fresh fixture, hence an empty data folder and log. Both outlive the runs made
// inside a test, which is how one run can leave options for the next.
class DemoOptionsTest : public ::testing::Test {
 protected:
  Engine::LogCapture log;
  Engine::Testing::TempFolder data;
};

TEST_F(DemoOptionsTest, the_settings_show_the_stick_size_and_vibration_only_under_the_touch_scheme) {
  DemoRun run(data.Path());
  // The menu's music line marks the point where the menu is up; 900 frames allow it 15 seconds.
  ASSERT_TRUE(run.StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 900)) << log.Text();
  auto shown = [](const char* path) { return Engine::UiDriver::Find(path)->ActiveInHierarchy(); };
  run.OpenSettings();  // the keyboard scheme, the desktop's default
  EXPECT_TRUE(shown("MainMenu/Settings/Sensitivity"));
  EXPECT_TRUE(shown("MainMenu/Settings/TrapSkin"));
  for (const char* path : {"MainMenu/Settings/Joystick", "MainMenu/Settings/JoystickLabel",
                           "MainMenu/Settings/Vibration", "MainMenu/Settings/VibrationLabel"})
    EXPECT_FALSE(shown(path)) << path;
  // The screen is closed before the scheme changes, so the second half checks what it shows when
  // opened anew.
  run.Press("MainMenu/Settings/Back");
  run.StepSeconds(0.5);
  run.UseTouchScheme();
  run.OpenSettings();
  for (const char* path : {"MainMenu/Settings/Joystick", "MainMenu/Settings/JoystickLabel",
                           "MainMenu/Settings/Vibration", "MainMenu/Settings/VibrationLabel"})
    EXPECT_TRUE(shown(path)) << path;
}

TEST_F(DemoOptionsTest, every_option_changed_on_the_screens_is_read_back_by_the_next_run) {
  {
    // The enclosing block ends this run before the second one starts: shutdown and destructors are
    // done before the same folder is opened again, and the two runs' scopes never overlap.
    DemoRun first(data.Path());
    ASSERT_TRUE(first.StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 900)) << log.Text();
    first.StepSeconds(1.5);  // past the first run's language pick
    first.UseTouchScheme();
    first.OpenSettings();
    EXPECT_FLOAT_EQ(first.SliderAt("MainMenu/Settings/Sensitivity").Value(), 20.0f);  // the default, loaded
    // 64 differs from the default of 20 checked just above, so finding it in the second run proves
    // that it was stored.
    first.SliderAt("MainMenu/Settings/Sensitivity").SetValue(64.0f);
    first.SliderAt("MainMenu/Settings/Music").SetValue(0.2f);
    first.SliderAt("MainMenu/Settings/Sound").SetValue(0.9f);
    first.SliderAt("MainMenu/Settings/Joystick").SetValue(1.25f);
    // The option's index is what the settings keep: Option2 reads back as quality 2, while the
    // engine's own quality level becomes 0 and the frame rate target 30.
    first.Press("MainMenu/Settings/Quality/Option2");
    first.Press("MainMenu/Settings/Vibration/Option0");
    // One press flips the trap skin, which is off on a fresh data folder, so the next run must
    // find it on.
    first.Press("MainMenu/Settings/TrapSkin");
    first.OpenLanguages();
    first.Press("MainMenu/Settings/Languages/Language/Spanish");
    EXPECT_EQ(first.Localization().CurrentLanguage(), "Spanish");
    // The texts on screen follow at once.
    EXPECT_EQ(Engine::UiDriver::Find("MainMenu/Settings/Title")->GetComponent<Engine::Text>()->GetText(), "Ajustes");
    EXPECT_FLOAT_EQ(first.Settings().SensivityValue(), 64.0f);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
  }
  // Without this, the first run's music line would satisfy the wait below before the second run
  // had taken a step. It also limits the closing log check to the second run.
  log.Clear();
  DemoRun second(data.Path());
  ASSERT_TRUE(second.StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 900)) << log.Text();
  Orvalis::Data::ISettings& settings = second.Settings();
  // What the settings loader reads at start.
  EXPECT_FLOAT_EQ(settings.SensivityValue(), 64.0f);
  EXPECT_FLOAT_EQ(settings.Music(), 0.2f);
  EXPECT_FLOAT_EQ(settings.Sound(), 0.9f);
  EXPECT_EQ(settings.GraphicsQuality(), 2);
  EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
  EXPECT_FALSE(settings.Vibration());
  EXPECT_TRUE(settings.TrapSkinSelected());
  // The language is stored as an index; 1 is the one chosen as Spanish in the first run.
  EXPECT_EQ(settings.Language(), 1);
  EXPECT_EQ(second.Localization().CurrentLanguage(), "Spanish");
  // What the widgets show when the screens open again; the stick size is theirs alone.
  second.UseTouchScheme();
  second.OpenSettings();
  EXPECT_FLOAT_EQ(second.SliderAt("MainMenu/Settings/Sensitivity").Value(), 64.0f);
  EXPECT_FLOAT_EQ(second.SliderAt("MainMenu/Settings/Joystick").Value(), 1.25f);
  // Checked only after the screen has opened, since the stick size is not among the values read at
  // start.
  EXPECT_FLOAT_EQ(settings.JoystickSize(), 1.25f);
  EXPECT_TRUE(second.Find<Orvalis::Views::SettingsUIView>().TrapSkinWidget()->GetBool());
  EXPECT_EQ(Engine::UiDriver::Find("MainMenu/Settings/Title")->GetComponent<Engine::Text>()->GetText(), "Ajustes");
  for (const auto& line : log.Lines()) EXPECT_LE(line.level, Engine::LogLevel::Info) << line.text;
}

// The menu gives out the settings screen its header's settings button opens; the credits open over
// the settings and close back to them.
TEST_F(DemoOptionsTest, the_headers_settings_button_opens_the_settings_whose_credits_button_opens_the_credits) {
  DemoRun run(data.Path());
  // Answers false for an object that does not exist, because it is polled from the first frame on,
  // before the menu has loaded.
  auto shown = [](const char* path) {
    Engine::GameObject* object = Engine::UiDriver::Find(path);
    return object && object->ActiveInHierarchy();
  };
  ASSERT_TRUE(run.StepUntil([&] { return shown("MainMenu/Header/Settings"); }, 600))
      << "the header comes up after the splash and the intro";
  auto& menu = run.Find<Orvalis::Views::MainMenu>();
  auto& settings = run.Find<Orvalis::Views::SettingsUIView>();
  // Compares addresses: the menu must hand out the very view found in the scene, not a second one.
  EXPECT_EQ(menu.SettingsView(), &settings);
  run.StepSeconds(0.5);
  run.Press("MainMenu/Header/Settings");
  run.StepSeconds(1.0);
  EXPECT_TRUE(settings.Visible());
  EXPECT_FALSE(shown("MainMenu/Header/Settings")) << "the header is down";
  run.Press("MainMenu/Settings/CreditsButton");
  run.StepSeconds(0.6);
  EXPECT_TRUE(shown("MainMenu/Credits"));
  run.Press("MainMenu/Credits/Back");
  run.StepSeconds(0.6);
  EXPECT_FALSE(shown("MainMenu/Credits"));
  // Closing the credits must leave the settings up, so Back goes one screen at a time.
  EXPECT_TRUE(settings.Visible());
  run.Press("MainMenu/Settings/Back");
  run.StepSeconds(1.0);
  EXPECT_FALSE(settings.Visible());
  EXPECT_TRUE(shown("MainMenu/Header/Settings")) << "the header is back";
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Warning) << line.text;
}

// The play menu's check boxes and quality choice set the coming game's options at once, and the
// settings loader of the next run reads them back under the same names before the play menu is
// shown again.
TEST_F(DemoOptionsTest, the_play_menus_check_boxes_and_quality_set_the_games_options_and_the_next_run_reads_them_back) {
  // Waits for the header's play button to become active, lets it settle for half a second, then
  // presses it and gives the play menu a second to open.
  auto openPlayMenu = [](DemoRun& run) {
    ASSERT_TRUE(run.StepUntil([] {
      Engine::GameObject* play = Engine::UiDriver::Find("MainMenu/Header/Play");
      return play && play->ActiveInHierarchy();
    }, 900));
    run.StepSeconds(0.5);
    run.Press("MainMenu/Header/Play");
    run.StepSeconds(1.0);
  };
  // Kept outside the block so that the second run can compare with them. The test assumes no
  // default for these two: if subtitles start on, one press turns them off, and both runs must
  // report off.
  bool subtitles = false, preview = false;
  {
    DemoRun first(data.Path());
    openPlayMenu(first);
    // This reference belongs to the first run's container and must not be used past the block.
    Orvalis::Data::ISettings& settings = first.Settings();
    subtitles = settings.Subtitles();
    preview = settings.InteractionPreview();
    EXPECT_FALSE(settings.SkipIntro());
    EXPECT_FALSE(settings.Darker());
    EXPECT_FALSE(settings.TrapSkinSelected());
    // The boxes are pressed through the driver, whose result is checked, because DemoRun's Press
    // works on a Button and these are toggles.
    for (const char* box : {"SkipIntro", "Darker", "Subtitles", "InteractionPreview"})
      EXPECT_TRUE(Engine::UiDriver().Press(std::string("PlayMenu/Header/") + box)) << box;
    first.Press("PlayMenu/Header/TrapSkin");
    first.Press("PlayMenu/Header/Quality/Saver");
    EXPECT_EQ(settings.GraphicsQuality(), 2);
    EXPECT_TRUE(settings.SkipIntro());
    EXPECT_TRUE(settings.Darker());
    EXPECT_EQ(settings.Subtitles(), !subtitles);
    EXPECT_EQ(settings.InteractionPreview(), !preview);
    EXPECT_TRUE(settings.TrapSkinSelected());
  }
  log.Clear();
  DemoRun second(data.Path());
  ASSERT_TRUE(second.StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 900)) << log.Text();
  Orvalis::Data::ISettings& settings = second.Settings();
  // These reads come before the play menu opens, so the values can only have come from the loader
  // and not from the menu's widgets.
  EXPECT_TRUE(settings.SkipIntro());
  EXPECT_TRUE(settings.Darker());
  EXPECT_EQ(settings.Subtitles(), !subtitles);
  EXPECT_EQ(settings.InteractionPreview(), !preview);
  EXPECT_TRUE(settings.TrapSkinSelected());
  EXPECT_EQ(settings.GraphicsQuality(), 2);
  openPlayMenu(second);
  EXPECT_TRUE(Engine::UiDriver::Find("PlayMenu/Header/Darker")->GetComponent<Engine::Toggle>()->IsOn());
  EXPECT_TRUE(Engine::UiDriver::Find("PlayMenu/Header/TrapSkin/On")->ActiveSelf());
  // Read again after the menu has opened: filling the boxes must not write a widget's initial
  // state over the loaded option.
  EXPECT_TRUE(settings.SkipIntro()) << "the boxes load what the settings hold";
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Warning) << line.text;
}

}  // namespace
