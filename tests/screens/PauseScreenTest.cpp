// The pause screen: its mode line, its two buttons and the on-screen controls, and the pause it
// answers for the game's pause controller.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "core/data/SaveLoadService.h"
#include "flow/AudioDoubles.h"
#include "flow/pause/PauseViewController.h"
#include "input/controls/GameMovementInputPC.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "screens/menus/PauseUIView.h"
#include "support/TempFolder.h"

namespace Orvalis::Views {
namespace {

using Engine::CancellationToken;
using Engine::Task;
using Lines = std::vector<std::string>;

// Writes the JSON of one pause screen with its mode line and two buttons. The keys are pasted in
// as a ready JSON array, and their position counts: the key at index n belongs to the difficulty
// mode with the value n.
std::string PauseScreen(const std::string& name, const std::string& keys) {
  const std::string at = "UI/" + name;
  return R"({"name": ")" + name + R"(", "components": [{"type": "CanvasGroup"}, {"type": "PauseUIView",
     "gameModeText": {"path": ")" + at + R"(/Mode"}, "continueButton": {"path": ")" + at + R"(/Continue"},
     "backToMenuButton": {"path": ")" + at + R"(/Back"}, "gamemodes_keys": )" + keys + R"(}],
   "children": [{"name": "Mode", "components": [{"type": "Text"}]},
     {"name": "Continue", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})";
}

// Two pause screens over one recording input manager. The screen named Pause has a key for each of
// the four modes; the one named Short has only the first two, for the test of a mode without a
// key.
struct PauseScene : Testing::ScreensSceneTest {
  std::shared_ptr<Testing::FakeGameInputControllerManager> input =
      std::make_shared<Testing::FakeGameInputControllerManager>();

  PauseScene() {
    localization->texts = {{"mode_ghost", "Training"}, {"mode_easy", "Easy"}, {"mode_medium", "Medium"},
                           {"mode_hard", "Hard"}};
    // The manager is bound before the scene is built, so the screens can be given it. The fixture
    // keeps its own pointer to the same object and reads the recorded calls from it.
    container.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
    Build(R"({"objects": [{"name": "UI", "children": [)" +
          PauseScreen("Pause", R"(["mode_ghost", "mode_easy", "mode_medium", "mode_hard"])") + "," +
          PauseScreen("Short", R"(["mode_ghost", "mode_easy"])") + "]}]}");
    Step();
  }
};

// The screen is looked up after the base constructor has built the scene, so this member must stay
// in a class derived from the scene.
class PauseScreenTest : public PauseScene {
 public:
  PauseUIView& screen = Get<PauseUIView>("UI/Pause");
  void Press(std::string_view path) { Get<Engine::Button>(path).Press(); }
};

// A mode and the whole line it must give, dashes included.
struct ModeCase {
  Data::DifficultyMode mode;
  std::string line;
};
class PauseModeLineTest : public PauseScreenTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(PauseModeLineTest, names_the_mode_being_played_between_dashes) {
  // The mode is set before the show, which writes the line at once: the text is read without a
  // step. Hard has the value 3, so it takes the key "mode_hard", whose text "Hard" becomes "- Hard
  // -".
  settings->SetDifficultyMode(GetParam().mode);
  screen.Show(CancellationToken()).Forget();
  EXPECT_EQ(Get<Engine::Text>("UI/Pause/Mode").GetText(), GetParam().line);
}
INSTANTIATE_TEST_SUITE_P(Modes, PauseModeLineTest,
                         testing::Values(ModeCase{Data::DifficultyMode::Hard, "- Hard -"},
                                         ModeCase{Data::DifficultyMode::Ghost, "- Training -"}));

TEST_F(PauseScreenTest, continue_raises_its_event_before_the_controls_come_back_and_leaving_keeps_them_hidden) {
  // The handlers write into the same list as the input manager, so one comparison gives the order
  // of the events and of the calls to the controls.
  Engine::Subscription continued = screen.OnContinueGameActionBegin.Add([&] { input->calls.push_back("continue"); });
  Engine::Subscription left = screen.OnExitGameActionBegin.Add([&] { input->calls.push_back("exit"); });
  screen.Show(CancellationToken()).Forget();
  StepSeconds(0.3);
  Press("UI/Pause/Continue");
  EXPECT_EQ(input->calls, (Lines{"Hide", "continue", "Show"}));

  // Cleared before the screen hides, so a call made by hiding would appear in the second list as
  // well.
  input->calls.clear();
  screen.Hide(CancellationToken()).Forget();
  StepSeconds(0.3);
  screen.Show(CancellationToken()).Forget();
  StepSeconds(0.3);
  Press("UI/Pause/Back");
  EXPECT_EQ(input->calls, (Lines{"Hide", "exit"}));
  // The back button only raised the exit event. Leaving is a separate call, which fades the screen
  // out and ends with its object inactive.
  Task<> back = screen.BackToMenu(CancellationToken());
  StepSeconds(0.3);
  EXPECT_TRUE(back.IsCompleted());
  EXPECT_FALSE(screen.gameObject().ActiveSelf());
}

// A mode the level gave no key still shows the screen, so the player can leave the pause.
TEST_F(PauseScreenTest, a_mode_without_a_key_shows_an_empty_mode_line_and_the_pause_can_still_be_left) {
  // The controller gets its screen through the canvas, so the short one has to be among its views.
  canvas->views.push_back(&Get<PauseUIView>("UI/Short"));
  auto music = std::make_shared<Testing::FakeMusicController>();
  auto controller = std::make_shared<Game::PauseViewController>();
  // The controller is created and injected by hand. The music double is declared before it and so
  // outlives it.
  controller->Inject(*canvas, *audio, *music);
  settings->SetDifficultyMode(Data::DifficultyMode::Hard);
  pause->PauseGame(false, CancellationToken()).Forget();  // the views' fades run on real time
  // The answer stays open until a button is pressed. Were the screen not shown for want of a key,
  // nothing could complete it and the game would stay paused.
  Task<bool> answer = controller->PauseGame(true, CancellationToken());
  StepSeconds(0.3);
  EXPECT_TRUE(Get<PauseUIView>("UI/Short").Visible());
  // Hard is index 3 and this screen's keys end at index 1, so the line is left empty and the log
  // names the mode.
  EXPECT_EQ(Get<Engine::Text>("UI/Short/Mode").GetText(), "");
  EXPECT_TRUE(log.Contains("Short: 'gamemodes_keys' has no key for difficulty mode 3; the mode line is empty"));

  Press("UI/Short/Back");
  StepSeconds(0.3);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
  EXPECT_FALSE(controller->IsPaused());
  // Leaving must also restart the clock, which the pause above had stopped.
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Writes the JSON of one slider with its saver, stored under the slider's own name. Only the
// maximum is given, as the ranges differ: 100 for the sensitivity, 2 for the stick and 1 for the
// others.
std::string Slider(const std::string& name, float max) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
     {"type": "Slider", "maxValue": )" + std::to_string(max) + R"(},
     {"type": "WidgetSaveFloatProperty"}, {"type": "SliderWidget", "propertyName": ")" + name + R"("}]})";
}

// A pause screen with every option the game may change during play, and a control scheme whose
// movement stick is not its first view.
struct PauseOptionsScene : Testing::OptionsSceneTest {
  PauseOptionsScene() {
    Build(R"({"objects": [{"name": "UI", "children": [
  {"name": "Overlay", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "CanvasGroup"},
     {"type": "View"}]},
  {"name": "Stick", "components": [{"type": "RectTransform", "sizeDelta": [320, 320]}, {"type": "CanvasGroup"},
     {"type": "GameMovementInputPC"}]},
  {"name": "Pause", "components": [{"type": "CanvasGroup"}, {"type": "PauseUIView",
     "sensitivitySlider": {"path": "UI/Pause/Sensitivity"}, "transparencySlider": {"path": "UI/Pause/Transparency"},
     "musicSlider": {"path": "UI/Pause/Music"}, "soundSlider": {"path": "UI/Pause/Sound"},
     "joystickSlider": {"path": "UI/Pause/Joystick"}, "trapSkinWidget": {"path": "UI/Pause/TrapSkin"},
     "gamemodes_keys": ["a", "b", "c", "d"]}],
   "children": [)" + Slider("Sensitivity", 100) + "," + Slider("Transparency", 1) + "," + Slider("Music", 1) + "," +
          Slider("Sound", 1) + "," + Slider("Joystick", 2) + R"(,
     {"name": "TrapSkin", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "SelectTrapSkinWidget", "propertyName": "TrapSkinSelected", "button": {"path": "UI/Pause/TrapSkin"},
         "enabledImage": {"path": "UI/Pause/TrapSkin/On"}}, {"type": "WidgetSaveBoolProperty"}],
      "children": [{"name": "On", "components": [{"type": "Image"}]}]}]}
]}]})");
    // The scheme holds plain pointers to views in the scene, so it can be filled only after the
    // build.
    input->scheme.views = {&Get<View>("UI/Overlay"), &Get<Game::Input::GameMovementInputPC>("UI/Stick")};
    Step();
  }
};

class PauseOptionsTest : public PauseOptionsScene {
 public:
  // The widgets start with the screen's first show.
  PauseOptionsTest() {
    Get<PauseUIView>("UI/Pause").Show(Engine::CancellationToken()).Forget();
    StepSeconds(0.3);
  }
  // Sets the slider through its own setter, so the change takes the same way through the widget to
  // the screen in each test.
  void Move(const std::string& slider, float value) { Get<Engine::Slider>("UI/Pause/" + slider).SetValue(value); }
};

TEST_F(PauseOptionsTest, each_slider_goes_into_its_setting_and_the_volumes_and_transparency_apply_at_once) {
  int transparencyUpdates = 0;
  // Counts the transparency updates from here on; one move must raise exactly one.
  Engine::Subscription counted = settings->OnUpdateTransparency.Add([&] { ++transparencyUpdates; });
  Move("Sensitivity", 42.0f);
  EXPECT_FLOAT_EQ(settings->SensivityValue(), 42.0f);
  Move("Transparency", 0.25f);
  EXPECT_FLOAT_EQ(settings->Transparency(), 0.25f);
  EXPECT_EQ(transparencyUpdates, 1);
  // The slider is first moved off 0, so that the move to 0 is a real change. Silence is a valid
  // volume and must reach both the setting and the audio.
  Move("Music", 0.6f);
  Move("Music", 0.0f);
  EXPECT_FLOAT_EQ(settings->Music(), 0.0f);
  // This has to be an ASSERT: calling back() on an empty list is undefined, so the test must stop
  // here if no volume was sent.
  ASSERT_FALSE(audio->musicVolumes.empty());
  EXPECT_FLOAT_EQ(audio->musicVolumes.back(), 0.0f);
  Move("Sound", 0.75f);
  EXPECT_FLOAT_EQ(settings->Sound(), 0.75f);
  ASSERT_FALSE(audio->soundVolumes.empty());
  EXPECT_FLOAT_EQ(audio->soundVolumes.back(), 0.75f);

  // The state is read first, so the test does not depend on the default; one press must turn it
  // over.
  const bool skin = settings->TrapSkinSelected();
  Get<Engine::Button>("UI/Pause/TrapSkin").Press();
  EXPECT_EQ(settings->TrapSkinSelected(), !skin);
}

TEST_F(PauseOptionsTest, the_stick_slider_sizes_the_schemes_movement_stick_and_keeps_the_stored_size) {
  // The stored size differs from the slider's 0.5, so a write to the setting would be noticed.
  settings->SetJoystickSize(0.8f);
  Move("Joystick", 0.5f);
  // The new size is not the authored 320 times the slider value, which would be 160.
  EXPECT_EQ(Get<Engine::RectTransform>("UI/Stick").SizeDelta(), glm::vec2(200.0f, 200.0f));
  EXPECT_FLOAT_EQ(settings->JoystickSize(), 0.8f);
  EXPECT_EQ(Get<Engine::RectTransform>("UI/Overlay").SizeDelta(), glm::vec2(100.0f, 100.0f))
      << "only the movement stick is resized";

  // A scheme without a movement stick leaves everything as it is.
  input->scheme.views = {&Get<View>("UI/Overlay")};
  Move("Joystick", 1.5f);
  EXPECT_EQ(Get<Engine::RectTransform>("UI/Stick").SizeDelta(), glm::vec2(200.0f, 200.0f));
}

}  // namespace
}  // namespace Orvalis::Views
