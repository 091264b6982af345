// The menus: the main menu's question to the game sequence, the play menu it opens, the credits
// and the game selector.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "core/services/IHintsService.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/device/Application.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/Text.h"
#include "screens/IPlayMenu.h"
#include "screens/menus/CloseMainMenuGameOnPressButton.h"
#include "screens/menus/CreditsUIView.h"
#include "screens/menus/GameSelectorView.h"
#include "screens/menus/MainMenu.h"
#include "screens/menus/PlayMenu.h"
#include "screens/menus/SettingsUIView.h"

namespace Orvalis::Views {
namespace {

using Engine::CancellationToken;
using Engine::Task;

// Opens no screen: each call waits until the test closes it or makes it fail.
class FakeHintsService final : public Game::Hints::IHintsService {
 public:
  // One entry per call, in call order; a test ends the matching screen with opened[i].SetResult().
  std::vector<Engine::TaskCompletionSource<>> opened;
  bool noScreen = false;
  Task<> OpenHintsView(CancellationToken) override {
    // Thrown from the call itself, before a task exists, so the caller has to handle a failure
    // that no returned task carries.
    if (noScreen) throw std::runtime_error("no hints screen");
    opened.emplace_back();
    // The task stays pending until its source is completed, which lets a test decide how long the
    // hints screen is up.
    return opened.back().Task();
  }
};

// Gives one JSON object without a trailing comma, so the caller places the commas between
// siblings. The name is pasted in unescaped and must not hold quotes or backslashes.
std::string Button(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})";
}

// The prefab's parts refer to each other by id instead of by scene path, unlike the objects in
// Menus().
const char* PlayMenuTemplate() {
  static const std::string json = R"({"name": "PlayMenu", "components": [{"type": "CanvasGroup"},
    {"type": "PlayMenu", "showTimeSeconds": 0.3, "hideTimeSeconds": 0.3, "header": {"ref": "header"},
     "playGameButton": {"ref": "play"}, "playWithTrapsGameButton": {"ref": "traps"}, "closeButton": {"ref": "close"}}],
   "children": [{"name": "Header", "id": "header", "components": [{"type": "CanvasGroup"}, {"type": "View"}]},
     {"name": "Play", "id": "play", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Traps", "id": "traps", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
     {"name": "Close", "id": "close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})";
  // The pointer stays valid after the return because the string is static.
  return json.c_str();
}

// The scene's references are absolute paths from the root, so renaming an object means changing
// the paths that name it too. The intro's director starts disabled, which lets a test see Show
// switch it on. The order of gameButtonsIDs matters: the selector's answer is a position in that
// list.
std::string Menus() {
  return R"({"objects": [{"name": "UI", "children": [
  {"name": "Menu", "components": [{"type": "CanvasGroup"}, {"type": "MainMenu", "showTimeSeconds": 0.5,
     "header": {"path": "UI/Menu/Header"}, "settings": {"path": "UI/Menu/Settings"},
     "playGameButton": {"path": "UI/Menu/Header/Play"}, "settingsButton": {"path": "UI/Menu/Header/Settings"},
     "hintsButton": {"path": "UI/Menu/Header/Hints"}, "versionText": {"path": "UI/Menu/Version"},
     "menuAnimation": {"path": "UI/Menu/Intro"}, "settingsUI": {"path": "UI/Menu/Settings"}}],
   "children": [
     {"name": "Header", "components": [{"type": "CanvasGroup"}, {"type": "View"}],
      "children": [)" + Button("Play") + "," + Button("Settings") + "," + Button("Hints") + R"(,
        {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
           {"type": "CloseMainMenuGameOnPressButton", "mainMenu": {"path": "UI/Menu"}}]}]},
     {"name": "Settings", "components": [{"type": "CanvasGroup"}, {"type": "SettingsUIView",
        "backButton": {"path": "UI/Menu/Settings/Back"}}],
      "children": [)" + Button("Back") + R"(]},
     {"name": "Version", "components": [{"type": "Text"}]},
     {"name": "Intro", "components": [{"type": "PlayableDirector", "enabled": false}]}]},
  {"name": "Credits", "components": [{"type": "CanvasGroup"}, {"type": "CreditsUIView", "backButton": {"path": "UI/Credits/Back"}}],
   "children": [)" + Button("Back") + R"(]},
  {"name": "Selector", "components": [{"type": "CanvasGroup"}, {"type": "GameSelectorView",
     "gameButtonsIDs": [{"path": "UI/Selector/A"}, {"path": "UI/Selector/B"}, {"path": "UI/Selector/C"}]}],
   "children": [
     {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "ButtonGameID", "Button": {"path": "UI/Selector/A"}}]},
     {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "ButtonGameID", "Button": {"path": "UI/Selector/B"}}]},
     {"name": "C", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "ButtonGameID", "Button": {"path": "UI/Selector/C"}}]}]}
]}]})";
}

// A base of its own, so that the scene is built and stepped before the member initialisers of
// MenusTest look objects up in it.
struct MenusScene : Testing::ScreensSceneTest {
  // Shared with the container: a test changes the fake here and the menu sees the change through
  // its service.
  std::shared_ptr<FakeHintsService> hints = std::make_shared<FakeHintsService>();
  std::shared_ptr<Testing::FakeGameInputControllerManager> input =
      std::make_shared<Testing::FakeGameInputControllerManager>();

  // Version and bindings are set before Build, so they are in place when the scene's components
  // come to life. The step then gives the new objects their first frame.
  MenusScene() {
    Engine::Application::SetVersion("2.4.1");
    container.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
    container.Bind<Game::Hints::IHintsService>().FromInstance(std::shared_ptr<Game::Hints::IHintsService>(hints));
    // The play menu comes from its own template and is found at the root as "PlayMenu", not under
    // "UI". Destroying "UI" therefore leaves it standing.
    container.Bind<IPlayMenu>().FromComponentInNewPrefab(level.TemplateFromString(PlayMenuTemplate(), "PlayMenu.json"));
    Build(Menus());
    Step();
  }
};

class MenusTest : public MenusScene {
 public:
  // Bound while the fixture is constructed, so neither this reference nor header may be used once
  // a test has destroyed "UI".
  MainMenu& menu = Get<MainMenu>("UI/Menu");
  View& header = Get<View>("UI/Menu/Header");
  // Looked up anew on each call instead of being held as a reference from construction.
  PlayMenu& playMenu() { return Get<PlayMenu>("PlayMenu"); }

  void Press(std::string_view path) { Get<Engine::Button>(path).Press(); }
  // Shows the menu as the game sequence does and lets the intro and the header's fade run out.
  void ShowMenu() {
    // The 3.3 s are for a first show, which includes the intro; later shows need far less. A
    // failed ASSERT in this helper only leaves the helper, and the test calling it goes on.
    Task<> shown = menu.Show(0.5f, CancellationToken());
    StepSeconds(3.3);
    ASSERT_TRUE(shown.IsCompleted());
  }
  // Needs the header up and its Play button pressable. The 0.6 s cover the play menu's 0.3 s show
  // time, and the log line tells that the main menu has begun to wait for a choice.
  void OpenPlayMenu() {
    Press("UI/Menu/Header/Play");
    StepSeconds(0.6);
    ASSERT_TRUE(log.Contains("Wait for click!"));
  }
};

// The intro holds the header back but not the menu itself: at 2.9 s the menu is visible and the
// header is not, and by 2.9 + 0.4 = 3.3 s the header is up and the task is done.
TEST_F(MenusTest, the_first_show_waits_out_the_intro_before_the_header_and_a_later_show_does_not) {
  Task<> shown = menu.Show(0.5f, CancellationToken());
  auto& intro = Get<Engine::PlayableDirector>("UI/Menu/Intro");
  EXPECT_TRUE(intro.Enabled());
  StepSeconds(2.9);
  EXPECT_FALSE(header.Visible());
  EXPECT_TRUE(menu.Visible());
  StepSeconds(0.4);
  EXPECT_TRUE(header.Visible());
  EXPECT_TRUE(shown.IsCompleted());
  // The scene gives this text no content; the menu writes it from the application's version with a
  // "v" in front.
  EXPECT_EQ(Get<Engine::Text>("UI/Menu/Version").GetText(), "v2.4.1");

  menu.Hide(CancellationToken()).Forget();
  StepSeconds(0.3);
  // One frame is enough this time, since the intro is skipped and stays disabled.
  Task<> again = menu.Show(0.5f, CancellationToken());
  Step();
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_FALSE(intro.Enabled());
}

// Closing the play menu is not an answer: the question stays open through a close and a second
// opening, and the later press on Play settles it.
TEST_F(MenusTest, closing_the_play_menu_brings_the_header_back_and_playing_afterwards_answers_true) {
  ShowMenu();
  Task<bool> answer = menu.StartGame(CancellationToken());
  OpenPlayMenu();
  EXPECT_FALSE(header.Visible());
  EXPECT_TRUE(playMenu().Visible());

  Press("PlayMenu/Close");
  StepSeconds(0.6);
  EXPECT_TRUE(header.Visible());
  EXPECT_FALSE(playMenu().Visible());
  // Still pending here, although the wait for a click has ended in the log.
  EXPECT_FALSE(answer.IsCompleted());
  EXPECT_TRUE(log.Contains("End Wait for click!"));

  OpenPlayMenu();
  Press("PlayMenu/Play");
  // Answered at the press: the play menu has not faded yet, the main menu starts hiding now.
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_TRUE(log.Contains("PlayGameButtonOnClick"));
  EXPECT_TRUE(playMenu().gameObject().ActiveSelf());
  EXPECT_FALSE(menu.Visible());
  // Twice the play menu's hide time of 0.3 s, so its object must be inactive by the end.
  StepSeconds(0.6);
  EXPECT_FALSE(playMenu().gameObject().ActiveSelf());
  EXPECT_FALSE(header.Visible()) << "a game starts: the header stays down";
}

// CloseGame settles a pending question with false at once, with no frame in between. Once Play has
// settled a question with true, a later CloseGame does not change it.
TEST_F(MenusTest, close_game_answers_false_and_an_answer_once_given_stays) {
  ShowMenu();
  Task<bool> closed = menu.StartGame(CancellationToken());
  menu.CloseGame();
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_FALSE(closed.Result());

  menu.Show(0.5f, CancellationToken()).Forget();
  // The intro ran in ShowMenu, so this second show needs only 0.6 s instead of 3.3 s.
  StepSeconds(0.6);
  Task<bool> played = menu.StartGame(CancellationToken());
  OpenPlayMenu();
  Press("PlayMenu/Play");
  menu.CloseGame();
  ASSERT_TRUE(played.IsCompleted());
  EXPECT_TRUE(played.Result());
}

// Drives the play menu directly, without the main menu. Both play buttons raise OnClickStartGame;
// they differ in that the traps button first writes 5 into the settings.
TEST_F(MenusTest, playing_with_traps_sets_the_trap_count_and_plain_play_keeps_the_games_count) {
  // Captured by reference below and declared first, so the counters outlive the subscriptions.
  int starts = 0, closes = 0;
  Engine::Subscription started = playMenu().OnClickStartGame.Add([&] { ++starts; });
  Engine::Subscription closedMenu = playMenu().OnClickCloseMenu.Add([&] { ++closes; });
  // Switched off beforehand so that the later check proves Show makes the button interactable
  // again.
  Get<Engine::Button>("PlayMenu/Traps").SetInteractable(false);
  Task<> shown = playMenu().Show(CancellationToken());
  StepSeconds(0.4);
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(Get<Engine::Button>("PlayMenu/Traps").Interactable());
  EXPECT_TRUE(Get<View>("PlayMenu/Header").Visible());

  // A start value other than 5 shows that the press did the writing.
  settings->SetStartTraps(1);
  Press("PlayMenu/Traps");
  EXPECT_EQ(settings->StartTraps(), 5);
  EXPECT_EQ(starts, 1);
  settings->SetStartTraps(1);  // the game sequence's next cycle
  // Plain play must leave the 1 alone; had it written the trap count, the settings would read 5
  // here.
  Press("PlayMenu/Play");
  EXPECT_EQ(settings->StartTraps(), 1);
  EXPECT_EQ(starts, 2);
  // Raises the close event only: starts stays at 2 and the trap count is untouched.
  Press("PlayMenu/Close");
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(settings->StartTraps(), 1);
}

// noScreen is fed to the fake service, and errorLogged is whether the main menu must then log the
// failure.
struct HintsCase {
  bool noScreen;
  bool errorLogged;
};
class MainMenuHintsTest : public MenusTest, public testing::WithParamInterface<HintsCase> {};

TEST_P(MainMenuHintsTest, the_header_comes_back_once_the_hints_screen_closes_or_cannot_open) {
  // Set before the press, because the fake reads the flag when it is called.
  hints->noScreen = GetParam().noScreen;
  ShowMenu();
  Press("UI/Menu/Header/Hints");
  StepSeconds(0.3);
  // With no screen to wait for, the header must already be back 0.3 s after the press, so the
  // failing case skips this block.
  if (!GetParam().noScreen) {
    EXPECT_FALSE(header.Visible());
    ASSERT_EQ(hints->opened.size(), 1u);
    StepSeconds(1.0);
    EXPECT_FALSE(header.Visible()) << "the menu waits for the hints screen to close";
    // Completes the very task the menu is waiting on; until then no amount of time brings the
    // header back.
    hints->opened[0].SetResult();
    StepSeconds(0.3);
  }
  EXPECT_TRUE(header.Visible());
  // Compares both ways: the error must be in the log when opening fails and absent when it works.
  EXPECT_EQ(log.Contains("the hints screen could not be opened"), GetParam().errorLogged);
}
INSTANTIATE_TEST_SUITE_P(Hints, MainMenuHintsTest, testing::Values(HintsCase{false, false}, HintsCase{true, true}));

TEST_F(MenusTest, the_settings_screen_opens_over_the_header_and_its_back_button_brings_the_header_back) {
  ShowMenu();
  auto& screen = Get<SettingsUIView>("UI/Menu/Settings");
  // The menu hands out the scene's own settings view, not a second one.
  EXPECT_EQ(menu.SettingsView(), &screen);
  Press("UI/Menu/Header/Settings");
  StepSeconds(0.5);
  EXPECT_FALSE(header.Visible());
  EXPECT_TRUE(screen.Visible());
  Press("UI/Menu/Settings/Back");
  StepSeconds(0.5);
  EXPECT_FALSE(screen.Visible());
  EXPECT_TRUE(header.Visible());
}

// Calls OnPointerDown directly instead of Button.Press, so the component itself has to respect the
// interactable state of the button on its object.
TEST_F(MenusTest, the_close_game_press_answers_false_unless_its_button_is_not_interactable) {
  ShowMenu();
  Task<bool> answer = menu.StartGame(CancellationToken());
  auto& close = Get<CloseMainMenuGameOnPressButton>("UI/Menu/Header/Close");
  Engine::PointerEventData pointer;
  Get<Engine::Button>("UI/Menu/Header/Close").SetInteractable(false);
  close.OnPointerDown(pointer);
  // Leaves time for a late answer to show up before the check that there is none.
  StepSeconds(0.1);
  EXPECT_FALSE(answer.IsCompleted());
  Get<Engine::Button>("UI/Menu/Header/Close").SetInteractable(true);
  close.OnPointerDown(pointer);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
}

// The play menu's answer arrives after the menu has been unloaded: nothing of it is touched.
TEST_F(MenusTest, a_menu_destroyed_while_the_play_menu_is_open_ends_its_question_as_cancelled) {
  ShowMenu();
  Task<bool> answer = menu.StartGame(CancellationToken());
  OpenPlayMenu();
  // Takes the main menu away while its question is open; the play menu is outside "UI" and can
  // still be pressed below.
  Engine::Destroy(Find("UI"));
  Step();
  ASSERT_TRUE(answer.IsCompleted());
  // The task counts as completed, but reading its result throws, so a caller cannot mistake the
  // unload for a true or false answer.
  EXPECT_THROW(answer.Result(), Engine::OperationCanceled);
  Press("PlayMenu/Play");
  StepSeconds(0.6);
  // The main menu logs this line when its wait for a click ends normally, so its absence shows
  // that the wait was not resumed.
  EXPECT_FALSE(log.Contains("End Wait for click!"));
}

TEST_F(MenusTest, credits_close_with_their_back_button_and_back_before_a_show_hides_nothing) {
  auto& credits = Get<CreditsUIView>("UI/Credits");
  Press("UI/Credits/Back");  // inactive: the press does nothing
  // Active but never shown: now the press does reach the button, and the view must cope with
  // having nothing to hide.
  credits.gameObject().SetActive(true);
  Press("UI/Credits/Back");
  Step();
  EXPECT_FALSE(credits.Visible());

  credits.Show(CancellationToken()).Forget();
  StepSeconds(0.3);
  EXPECT_TRUE(credits.Visible());
  Press("UI/Credits/Back");
  StepSeconds(0.3);
  EXPECT_FALSE(credits.Visible());
  EXPECT_FALSE(credits.gameObject().ActiveSelf());
}

// Answers are zero-based positions in gameButtonsIDs, so C gives 2 and B gives 1. A second call
// asks afresh and does not reuse the first answer.
TEST_F(MenusTest, the_game_selector_answers_the_first_pressed_buttons_position_once) {
  auto& selector = Get<GameSelectorView>("UI/Selector");
  Task<std::int32_t> first = selector.ShowAndWaitAnswer(CancellationToken());
  StepSeconds(0.3);
  Press("UI/Selector/C");
  Press("UI/Selector/A");  // the same frame: the answer is given
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_EQ(first.Result(), 2);
  // Checked without a frame in between: the selector stops being visible as soon as it has its
  // answer.
  EXPECT_FALSE(selector.Visible());

  Task<std::int32_t> second = selector.ShowAndWaitAnswer(CancellationToken());
  StepSeconds(0.3);
  Press("UI/Selector/B");
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_EQ(second.Result(), 1);
}

// The caller's token is never cancelled here; destroying the selector alone has to end the wait,
// or the caller would hang.
TEST_F(MenusTest, a_game_selector_destroyed_while_it_waits_ends_the_wait_as_cancelled) {
  Task<std::int32_t> answer = Get<GameSelectorView>("UI/Selector").ShowAndWaitAnswer(CancellationToken());
  StepSeconds(0.3);
  Engine::Destroy(Find("UI"));
  Step();
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_THROW(answer.Result(), Engine::OperationCanceled);
}

}  // namespace
}  // namespace Orvalis::Views
