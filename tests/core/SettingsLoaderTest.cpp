// The settings loader against a real preference store file: the first run writes the defaults and
// picks the language a second later, later runs read what is stored and apply it.
#include "core/game/data/PellionGameSettingsLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceDoubles.h"
#include "core/data/SaveLoadService.h"
#include "core/data/Settings.h"
#include "core/utils/TimeAdapter.h"
#include "core/views/View.h"
#include "input/IGameMovementInputView.h"
#include "platform/core/device/Application.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/layout/RectTransform.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Pellion::Game::Data {
namespace {

using Engine::Application;
using Engine::PlayerPrefs;
using Engine::PreferenceStore;
using Engine::QualitySettings;
using Orvalis::Testing::FakeAudioProvider;
using Orvalis::Testing::FakeGameInputControllerManager;
using Orvalis::Testing::FakeLocalization;

// A movement stick whose rectangle is the one on its own object.
class TestMovementStick final : public Orvalis::Views::View, public Orvalis::Game::Input::IGameMovementInputView {
 public:
  // Looked up at each call, so a test can add the rectangle after the stick itself, as the
  // joystick size test does.
  Engine::RectTransform* RectTransform() const override { return gameObject().GetComponent<Engine::RectTransform>(); }
  // The qualifier picks the base class version. A plain Visible() here would call this override
  // again without end.
  bool Visible() const override { return View::Visible(); }
  Orvalis::Utils::BidimensionalInput Input() const override { return {}; }
  void SetInput(float, float) override {}
  void SetToOrigin() override {}
};

// One run of the application: fresh settings and services over the shared store.
struct AppRun {
  // The settings and the three fakes are held by shared pointers, so the test keeps hold of the
  // very objects that the container gives to the loader and can check them afterwards.
  std::shared_ptr<Orvalis::Data::Settings> settings = std::make_shared<Orvalis::Data::Settings>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<FakeAudioProvider> audio = std::make_shared<FakeAudioProvider>();
  std::shared_ptr<FakeGameInputControllerManager> input = std::make_shared<FakeGameInputControllerManager>();
  Engine::DiContainer container{"Run"};
};

struct SettingsLoaderTest : Engine::Testing::SceneTest {
  Engine::Testing::TempFolder folder;
  // Member order matters from here: the store needs the folder's path and the scope needs the
  // store. Destruction runs in reverse, so the scope goes before the store it refers to, and the
  // store before its folder.
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.Path());
  std::optional<PlayerPrefs::Scope> installed{std::in_place, *store};
  Orvalis::Data::SaveLoadService& saveLoad = Add<Orvalis::Data::SaveLoadService>("game_");
  Orvalis::Utils::TimeAdapter& time = Add<Orvalis::Utils::TimeAdapter>();
  // Each run sits in its own heap object, so a reference returned by NewRun stays valid when a
  // later run makes the vector grow.
  std::vector<std::unique_ptr<AppRun>> runs;

  SettingsLoaderTest() {
    // Neither 4 nor 45 is a result of any known quality, so a test that finds another level or
    // frame rate knows that the loader set it.
    QualitySettings::SetQualityLevel(4);
    Application::SetTargetFrameRate(45);
  }
  void TearDown() override {
    // The time scale is static state, and the pause test sets it to 0. Restoring it here also
    // covers a test that ends before its own reset.
    Engine::Time::SetTimeScale(1.0f);
    SceneTest::TearDown();
  }

  // Closes and reopens the store file, as a new start of the application does.
  void Reopen() {
    // The scope must go before the store it was made with. The new store opens the same folder, so
    // whatever is read afterwards has been through the file and not just through memory.
    installed.reset();
    store.reset();
    store = std::make_unique<PreferenceStore>(folder.Path());
    installed.emplace(*store);
  }

  // A new run whose localization package is set to `language` (number `languageId`).
  AppRun& NewRun(const std::string& language = "English", std::int32_t languageId = 0) {
    auto& run = *runs.emplace_back(std::make_unique<AppRun>());
    // The fake needs both halves: the current language by name, and the number for that name. With
    // "Deutsch" and 7, the loader is expected to store and set 7.
    run.localization->currentLanguage = language;
    run.localization->languageIds[language] = languageId;
    // The save service and the time adapter belong to the fixture and are the same for every run.
    // The other bound services are new for each run, which is what makes a second run start with
    // fresh settings.
    run.container.Bind<Orvalis::Data::ISaveLoadService>().FromInstance(
        static_cast<Orvalis::Data::ISaveLoadService&>(saveLoad));
    // The conversion to the interface pointer shares ownership with run.settings, so what the
    // loader writes is visible through the run.
    run.container.Bind<Orvalis::Data::ISettings>().FromInstance(std::shared_ptr<Orvalis::Data::ISettings>(run.settings));
    run.container.Bind<Orvalis::Game::ILocalizationService>().FromInstance(
        std::shared_ptr<Orvalis::Game::ILocalizationService>(run.localization));
    run.container.Bind<Orvalis::Game::Audio::IAudioProvider>().FromInstance(
        std::shared_ptr<Orvalis::Game::Audio::IAudioProvider>(run.audio));
    run.container.Bind<Orvalis::Utils::ITimeAdapter>().FromInstance(static_cast<Orvalis::Utils::ITimeAdapter&>(time));
    run.container.Bind<Orvalis::Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Orvalis::Game::Input::IGameInputControllerManager>(run.input));
    run.container.Build();
    return run;
  }

  void Load(AppRun& run) {
    // Each call adds another loader and leaves the earlier ones in the scene. Injection has to
    // come before LoadSettings, because the loader's services come from the run's container.
    auto& loader = Add<PellionGameSettingsLoader>();
    run.container.Inject(loader);
    loader.LoadSettings();
  }

  // The fallback of -1 is a value no test expects, so a missing key cannot pass for a stored 0.
  // The prefix must match the one given to saveLoad. Booleans are read here as 0 or 1.
  static std::int32_t Int(const char* key) { return PlayerPrefs::GetInt(std::string("game_") + key, -1); }
  static float Float(const char* key) { return PlayerPrefs::GetFloat(std::string("game_") + key, -1.0f); }
};

TEST_F(SettingsLoaderTest, the_first_run_writes_every_default_then_takes_the_language_a_second_of_game_time_later) {
  AppRun& run = NewRun("Deutsch", 7);
  Load(run);
  // Reopening straight after the load proves that the defaults reached the file without waiting
  // for the delayed language step.
  Reopen();

  EXPECT_EQ(Int("Initialized"), 1);
  EXPECT_EQ(Int("Tutorial"), 0);
  EXPECT_EQ(Int("InteractionPreview"), 1);
  EXPECT_EQ(Float("Music"), 0.5f);
  EXPECT_EQ(Float("Sound"), 0.5f);
  EXPECT_EQ(Int("Darker"), 0);
  EXPECT_EQ(Int("Subtitles"), 1);
  EXPECT_EQ(Int("Quality"), 0);
  EXPECT_EQ(Float("Sensitivity"), 20.0f);
  EXPECT_EQ(Float("Transparency"), 0.3f);
  EXPECT_EQ(Int("Vibration"), 1);
  EXPECT_EQ(Int("SkipIntro"), 0);
  EXPECT_EQ(Int("TrapSkinSelected"), 0);
  EXPECT_EQ(Int("ControlsHints"), 1);
  // The stored key is spelled "ControlsHints" while the settings member is ControlHints. This
  // check catches a write under the member's spelling.
  EXPECT_FALSE(PlayerPrefs::HasKey("game_ControlHints"));
  EXPECT_FALSE(PlayerPrefs::HasKey("game_Language"));
  EXPECT_TRUE(run.localization->languagesSet.empty());

  // The stored defaults were applied: quality 0 is level 0 at 60 frames per second.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  // Comparing the whole list checks the number of calls as well as the value: the volume is set
  // exactly once.
  EXPECT_EQ(run.audio->musicVolumes, std::vector<float>{0.5f});
  EXPECT_EQ(run.audio->soundVolumes, std::vector<float>{0.5f});

  // 0.9 seconds is just short of the delay, and 0.9 + 0.2 = 1.1 is just past it. The number then
  // has to show up in the store, in the settings and in the localization service.
  StepSeconds(0.9);
  EXPECT_FALSE(PlayerPrefs::HasKey("game_Language"));
  StepSeconds(0.2);
  EXPECT_EQ(Int("Language"), 7);
  EXPECT_EQ(run.settings->Language(), 7);
  EXPECT_EQ(run.localization->languagesSet, std::vector<std::int32_t>{7});
}

TEST_F(SettingsLoaderTest, the_language_pick_waits_on_game_time_and_stands_still_while_paused) {
  AppRun& run = NewRun("Deutsch", 7);
  Load(run);
  Engine::Time::SetTimeScale(0.0f);
  // Two seconds at scale 0 add no game time. A delay counted in unscaled time would have ended
  // here and written the key.
  StepSeconds(2.0);
  EXPECT_FALSE(PlayerPrefs::HasKey("game_Language"));
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(1.1);
  EXPECT_EQ(Int("Language"), 7);
  EXPECT_EQ(run.settings->Language(), 7);
}

TEST_F(SettingsLoaderTest, a_later_run_reads_the_stored_options_and_applies_them) {
  // The first run is there to leave an initialized store with language 7, and the 1.1 seconds let
  // the delayed language write happen.
  Load(NewRun("Deutsch", 7));
  StepSeconds(1.1);
  Reopen();
  // Every value written below differs from the first-run default, so an option that the loader
  // failed to read, or reset, would show.
  saveLoad.SaveService()->SaveIntProperty("Quality", 1);
  saveLoad.SaveService()->SaveFloatProperty("Music", 0.25f);
  saveLoad.SaveService()->SaveFloatProperty("Sound", 0.75f);
  saveLoad.SaveService()->SaveBoolProperty("SkipIntro", true);
  saveLoad.SaveService()->SaveBoolProperty("InteractionPreview", false);
  saveLoad.SaveService()->SaveFloatProperty("Sensitivity", 35.0f);
  saveLoad.SaveService()->SaveFloatProperty("Transparency", 0.6f);
  saveLoad.SaveService()->SaveBoolProperty("Vibration", false);
  saveLoad.SaveService()->SaveBoolProperty("ControlsHints", false);
  saveLoad.SaveService()->SaveBoolProperty("Darker", true);
  saveLoad.SaveService()->SaveBoolProperty("Subtitles", false);
  saveLoad.SaveService()->SaveBoolProperty("TrapSkinSelected", true);
  Reopen();

  // The localization package now says English with number 1. Finding 7 below therefore proves that
  // the stored language wins over the package's.
  AppRun& later = NewRun("English", 1);
  int transparencyUpdates = 0;
  // Subscribed before the load, since the raise to be counted happens during it.
  Engine::Subscription counted = later.settings->OnUpdateTransparency.Add([&] { ++transparencyUpdates; });
  Load(later);

  const Orvalis::Data::Settings& s = *later.settings;
  EXPECT_EQ(s.Language(), 7);
  EXPECT_EQ(later.localization->languagesSet, std::vector<std::int32_t>{7});
  EXPECT_EQ(s.GraphicsQuality(), 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_EQ(s.Music(), 0.25f);
  EXPECT_EQ(later.audio->musicVolumes, std::vector<float>{0.25f});
  EXPECT_EQ(s.Sound(), 0.75f);
  EXPECT_EQ(later.audio->soundVolumes, std::vector<float>{0.75f});
  EXPECT_TRUE(s.SkipIntro());
  EXPECT_FALSE(s.InteractionPreview());
  EXPECT_EQ(s.SensivityValue(), 35.0f);
  EXPECT_EQ(s.Transparency(), 0.6f);
  EXPECT_EQ(transparencyUpdates, 1);
  EXPECT_FALSE(s.Vibration());
  EXPECT_FALSE(s.ControlHints());
  EXPECT_TRUE(s.Darker());
  EXPECT_FALSE(s.Subtitles());
  EXPECT_TRUE(s.TrapSkinSelected());

  // A later run picks no language of its own.
  StepSeconds(1.5);
  EXPECT_EQ(Int("Language"), 7);
  EXPECT_EQ(later.localization->languagesSet, std::vector<std::int32_t>{7});
}

TEST_F(SettingsLoaderTest, a_stored_tutorial_of_true_still_leaves_the_option_off) {
  // Setting the flag by hand sends the loader down the later-run path without any defaults having
  // been written.
  saveLoad.SaveService()->SaveIntProperty("Initialized", 1);
  saveLoad.SaveService()->SaveBoolProperty("Tutorial", true);
  AppRun& run = NewRun();
  // Tutorial is false in fresh settings, so it is turned on first. Only then does the false below
  // prove that the loader writes it. The stored 1 stays as it was.
  run.settings->SetTutorial(true);
  Load(run);
  EXPECT_FALSE(run.settings->Tutorial());
  EXPECT_EQ(Int("Tutorial"), 1);
}

TEST_F(SettingsLoaderTest, an_initialized_store_lacking_a_key_gives_zero_rather_than_the_default) {
  saveLoad.SaveService()->SaveIntProperty("Initialized", 1);
  AppRun& run = NewRun();
  Load(run);
  // Fresh settings hold 0.5 for music, 20 for sensitivity and true for subtitles, so these zeros
  // are written by the load. A missing key does not leave the member alone.
  EXPECT_EQ(run.settings->Music(), 0.0f);
  EXPECT_EQ(run.settings->SensivityValue(), 0.0f);
  EXPECT_FALSE(run.settings->Subtitles());
  EXPECT_EQ(run.settings->Language(), 0);
  // Reading a missing key does not create it.
  EXPECT_FALSE(PlayerPrefs::HasKey("game_Music"));
}

TEST_F(SettingsLoaderTest, initialized_zero_with_other_keys_is_a_first_run_that_overwrites_every_option) {
  // The key exists but holds 0, so it is the flag's value that decides between a first and a later
  // run, not its presence.
  saveLoad.SaveService()->SaveIntProperty("Initialized", 0);
  saveLoad.SaveService()->SaveFloatProperty("Music", 0.9f);
  saveLoad.SaveService()->SaveIntProperty("Quality", 2);
  saveLoad.SaveService()->SaveBoolProperty("Subtitles", false);
  saveLoad.SaveService()->SaveIntProperty("Language", 3);
  Reopen();

  AppRun& run = NewRun("Deutsch", 7);
  Load(run);
  EXPECT_EQ(Int("Initialized"), 1);
  EXPECT_EQ(Float("Music"), 0.5f);
  EXPECT_EQ(Int("Quality"), 0);
  EXPECT_EQ(Int("Subtitles"), 1);
  EXPECT_EQ(run.settings->Music(), 0.5f);
  // The stored language 3 is not applied. As on any first run, the language waits for the delay
  // and then becomes the package's 7.
  EXPECT_TRUE(run.localization->languagesSet.empty());
  StepSeconds(1.1);
  EXPECT_EQ(Int("Language"), 7);
}

struct QualityCase {
  std::int32_t stored;
  int qualityLevel;
  int frameRate;
};
class SettingsLoaderQualityTest : public SettingsLoaderTest, public testing::WithParamInterface<QualityCase> {};

TEST_P(SettingsLoaderQualityTest, applies_the_stored_quality) {
  saveLoad.SaveService()->SaveIntProperty("Initialized", 1);
  saveLoad.SaveService()->SaveIntProperty("Quality", GetParam().stored);
  AppRun& run = NewRun();
  Load(run);
  // The settings keep the stored number even when it is unknown: 5 stays 5, while the engine's
  // level and frame rate do not change.
  EXPECT_EQ(run.settings->GraphicsQuality(), GetParam().stored);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), GetParam().qualityLevel);
  EXPECT_EQ(Application::TargetFrameRate(), GetParam().frameRate);
}
// The fixture starts at level 4, 45 frames per second: an unknown value changes neither.
INSTANTIATE_TEST_SUITE_P(Qualities, SettingsLoaderQualityTest,
                         testing::Values(QualityCase{2, 0, 30}, QualityCase{5, 4, 45}, QualityCase{1, 1, 60}));

TEST_F(SettingsLoaderTest, the_first_movement_stick_of_the_scheme_becomes_320_units_per_joystick_size) {
  auto& other = Add<Orvalis::Views::View>();
  auto& stick = Add<TestMovementStick>();
  auto& rect = stick.gameObject().AddComponent<Engine::RectTransform>();
  auto& second = Add<TestMovementStick>();
  auto& secondRect = second.gameObject().AddComponent<Engine::RectTransform>();
  const glm::vec2 untouched = secondRect.SizeDelta();

  AppRun& run = NewRun();
  // Order matters: the plain view comes first to show that it is passed over, and the second stick
  // shows that the search stops at the first match.
  run.input->scheme.views = {&other, &stick, &second};
  Load(run);
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(320.0f, 320.0f));
  EXPECT_EQ(secondRect.SizeDelta(), untouched);

  AppRun& bigger = NewRun();
  // 320 * 1.5 = 480. The store is initialized by now, so this also shows that a later run resizes
  // the stick, and that loading does not overwrite the joystick size.
  bigger.settings->SetJoystickSize(1.5f);
  bigger.input->scheme.views = {&stick};
  Load(bigger);
  EXPECT_EQ(rect.SizeDelta(), glm::vec2(480.0f, 480.0f));
}

TEST_F(SettingsLoaderTest, a_scheme_without_a_movement_stick_is_left_alone) {
  auto& plain = Add<Orvalis::Views::View>();
  auto& rect = plain.gameObject().AddComponent<Engine::RectTransform>();
  const glm::vec2 before = rect.SizeDelta();
  AppRun& run = NewRun();
  // The null entry checks that the search copes with an empty slot in the scheme.
  run.input->scheme.views = {&plain, nullptr};
  Load(run);
  EXPECT_EQ(rect.SizeDelta(), before);
  EXPECT_EQ(Int("Initialized"), 1);
}

}  // namespace
}  // namespace Pellion::Game::Data
