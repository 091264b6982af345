// The components that level data puts on buttons, toggles and panels: sounds, links, showing and
// closing views, hiding objects, per-platform buttons, event locks and selectable entries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreUiSceneTest.h"
#include "core/ui/ClosableOnClickButtonView.h"
#include "core/ui/SelectableView.h"
#include "core/views/GameView.h"
#include "platform/core/device/Application.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Toggle.h"
#include "platform/web/WebBrowser.h"

namespace Orvalis::UI {
namespace {

using Engine::Button;
using Engine::CancellationToken;

// Shared fixture for the tests below. GoogleTest makes a new one for every test, so `browser`
// starts with no addresses each time. The usual course is to build objects from JSON, press a
// button, then read what `audio`, `log` or `browser` recorded.
class ButtonComponentsTest : public Testing::CoreUiSceneTest {
 public:
  // A button object "Canvas/<name>" carrying the given components (a JSON array's items).
  void AddButton(const std::string& name, const std::string& components) {
    // Both arguments are pasted into the JSON text unescaped, so neither may break its quoting.
    // `components` needs at least one item, because the comma after the Button entry would
    // otherwise end the array. A second call describes another root named "Canvas", and tests with
    // two buttons rely on path lookup reaching the children of either.
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": ")" + name +
          R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, )" + components +
          "]}]}]}");
  }
  Button& ButtonAt(const std::string& name) { return At<Button>("Canvas/" + name); }

  // Collects the opened addresses in order, which lets a test compare the whole history of several
  // presses and not just the last one.
  Engine::UrlRecorder browser;
};

TEST_F(ButtonComponentsTest, click_sounds_play_and_stop_their_sound_on_each_click) {
  AddButton("Play", R"({"type": "PlaySoundOnClick", "audioName": "Click"})");
  AddButton("Stop", R"({"type": "StopSoundOnClick", "audioName": "MenuMusic"})");
  ButtonAt("Play").Press();
  ButtonAt("Play").Press();
  ButtonAt("Stop").Press();
  // Two presses must leave two entries: a repeated click plays the sound again even when the name
  // is the same.
  EXPECT_EQ(audio->played, (std::vector<std::string>{"Click", "Click"}));
  ASSERT_EQ(audio->stoppedWithFade.size(), 1u);
  // The JSON gives no fade time, so 1.0 is what the component uses when the data is silent about
  // it.
  EXPECT_EQ(audio->stoppedWithFade[0], (std::pair<std::string, float>{"MenuMusic", 1.0f}));

  // The button goes away while its sound component is still listening. After the step the play
  // count must still be 2, and the teardown must not have written anything to the log.
  Engine::Destroy(ButtonAt("Play").gameObject());
  Step();
  EXPECT_EQ(audio->played.size(), 2u);
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(ButtonComponentsTest, a_click_component_without_a_button_on_its_object_says_so) {
  Build(R"({"objects": [{"name": "Panel", "components": [{"type": "PlaySoundOnClick", "audioName": "Click"}]}]})");
  // No press and no step is needed: the complaint is already there once the object has been built,
  // and it starts with the object's name so that the faulty level data can be found.
  EXPECT_EQ(log.Count("Panel: PlaySoundOnClick needs a Button on its object"), 1u) << log.Text();
}

TEST_F(ButtonComponentsTest, a_checkbox_sound_plays_only_when_the_toggle_turns_on) {
  Build(R"({"objects": [{"name": "Check", "components": [
    {"type": "Toggle"}, {"type": "PlaySoundOnClickCheckbox", "audioName": "Tick"}]}]})");
  Step();  // it listens from its start
  Engine::Toggle& toggle = At<Engine::Toggle>("Check");
  toggle.SetIsOn(true);
  // The change to off is the silent one. Three changes (on, off, on) therefore give two ticks.
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  EXPECT_EQ(audio->played, (std::vector<std::string>{"Tick", "Tick"}));
}

TEST_F(ButtonComponentsTest, a_click_deactivates_the_object_to_disable_and_a_missing_one_is_reported) {
  // "Popup" is built before the button that refers to it, so the path in `objectToDisable` has an
  // object to find.
  Build(R"({"objects": [{"name": "Popup"}]})");
  AddButton("Close", R"({"type": "DisableObjectOnClick", "objectToDisable": {"path": "Popup"}})");
  AddButton("Broken", R"({"type": "DisableObjectOnClick"})");
  ButtonAt("Close").Press();
  EXPECT_FALSE(At<Engine::Transform>("Popup").gameObject().ActiveSelf());
  ButtonAt("Broken").Press();
  EXPECT_EQ(log.Count("Broken: 'objectToDisable' is missing"), 1u) << log.Text();
}

// `url` serves twice, as the authored value and as part of the expected result, while `opened`
// picks which half of the test applies.
struct LinkCase {
  const char* name;
  const char* url;
  bool opened;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes from WithParamInterface and not from TestWithParam, because the fixture
// already derives from testing::Test and a second copy of that base would make it ambiguous.
class LinkButtonTest : public ButtonComponentsTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkButtonTest, a_link_button_opens_only_web_addresses) {
  const LinkCase& c = GetParam();
  // The address lands inside a JSON string without escaping, so a new case must not contain quotes
  // or backslashes.
  AddButton("Link", R"({"type": "EnterURLOnClick", "url": ")" + std::string(c.url) + R"("})");
  ButtonAt("Link").Press();
  if (c.opened) {
    // Comparing the whole list also proves that one press opens the address once.
    EXPECT_EQ(browser.Opened(), std::vector<std::string>{c.url});
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
  } else {
    EXPECT_TRUE(browser.Opened().empty());
    // A refusal has two visible effects: nothing reaches the browser, and exactly one log line
    // quotes the refused address in full.
    EXPECT_EQ(log.Count(std::string("Not opening '") + c.url + "'"), 1u) << log.Text();
  }
}

// The lambda turns each case name into the test's suffix, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Links, LinkButtonTest,
                         testing::Values(LinkCase{"https", "https://example.com/game", true},
                                         LinkCase{"file", "file:///home/player/.ssh/id_rsa", false},
                                         LinkCase{"javascript", "javascript:alert(document.cookie)", false},
                                         LinkCase{"empty", "", false}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonComponentsTest, a_link_by_platform_opens_the_apple_address_only_on_iphone) {
  AddButton("Store", R"({"type": "EnterURLByPlatformOnClick", "url": "https://play.example/app",
                         "appleURL": "https://apps.example/app"})");
  // This first press runs on whatever platform the fixture starts with, and the plain `url` is
  // expected for it.
  ButtonAt("Store").Press();
  Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
  ButtonAt("Store").Press();
  // The same button is pressed again without being rebuilt, so the component has to ask for the
  // platform at each press. Remembering it from the build would give the plain address a third
  // time.
  Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
  ButtonAt("Store").Press();
  EXPECT_EQ(browser.Opened(), (std::vector<std::string>{"https://play.example/app", "https://play.example/app",
                                                        "https://apps.example/app"}));
}

// One flag is enough for both buttons, since the Android one is expected to be in the opposite
// state.
struct PlatformCase {
  Engine::RuntimePlatform platform;
  bool iphoneShown;
};
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << Engine::NameOf(c.platform); }

class SelectButtonByPlatformTest : public ButtonComponentsTest, public testing::WithParamInterface<PlatformCase> {};

TEST_P(SelectButtonByPlatformTest, shows_the_store_button_of_the_running_platform_and_hides_the_other) {
  const PlatformCase& c = GetParam();
  // Set before the build, so the chooser sees the right platform at whatever moment it looks.
  Engine::Application::SetPlatform(c.platform);
  // The starting state is already the iPhone result: "Iphone" is on and "Android" is off. The
  // other platforms thus prove that the chooser switches both buttons, and the iPhone case proves
  // that it leaves a correct state alone.
  Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Iphone", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Android", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                         {"type": "Button"}]},
    {"name": "Chooser", "components": [{"type": "SelectButtonByPlatform",
      "iphoneButton": {"path": "Canvas/Iphone"}, "androidButton": {"path": "Canvas/Android"}}]}]}]})");
  // "active" in the JSON covers only the object, so the Button component is switched off
  // separately. On Android the chooser must bring back both. As this comes after the build, it
  // also shows that the choice is made during the step that follows.
  ButtonAt("Android").SetEnabled(false);
  Step();
  EXPECT_EQ(ButtonAt("Iphone").gameObject().ActiveSelf(), c.iphoneShown);
  EXPECT_EQ(ButtonAt("Iphone").Enabled(), c.iphoneShown);
  EXPECT_EQ(ButtonAt("Android").gameObject().ActiveSelf(), !c.iphoneShown);
  EXPECT_EQ(ButtonAt("Android").Enabled(), !c.iphoneShown);
}

// LinuxPlayer stands for the platforms that are neither phone: it gets the Android button, so only
// the iPhone is a special case.
INSTANTIATE_TEST_SUITE_P(Platforms, SelectButtonByPlatformTest,
                         testing::Values(PlatformCase{Engine::RuntimePlatform::Android, false},
                                         PlatformCase{Engine::RuntimePlatform::LinuxPlayer, false},
                                         PlatformCase{Engine::RuntimePlatform::IPhonePlayer, true}),
                         [](const testing::TestParamInfo<PlatformCase>& info) {
                           return std::string(Engine::NameOf(info.param.platform));
                         });

// "Shower" and "Broken" both listen to the button "Open", but "Broken" names no view. One press
// therefore exercises the working and the failing component together.
constexpr const char* kViewAndButton = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Credits", "components": [{"type": "CanvasGroup"}, {"type": "GameView"}]},
    {"name": "Open", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Shower", "components": [{"type": "ShowViewOnClickButton", "button": {"path": "Canvas/Open"},
                                       "viewToShow": {"path": "Canvas/Credits"}}]},
    {"name": "Broken", "components": [{"type": "ShowViewOnClickButton", "button": {"path": "Canvas/Open"}}]}]}]})";

TEST_F(ButtonComponentsTest, a_show_view_button_starts_the_show_with_the_application_token) {
  Build(kViewAndButton);
  Step();
  Views::GameView& credits = At<Views::GameView>("Canvas/Credits");
  int shown = 0;
  Engine::Subscription onShow = credits.OnShow.Add([&] { ++shown; });
  ButtonAt("Open").Press();
  // The view counts as visible from the press on, although its fade has not finished and the show
  // has yet to end.
  EXPECT_TRUE(credits.Visible());
  // The component without a view reports its problem and does not keep the other listener on this
  // button from showing the credits.
  EXPECT_EQ(log.Count("Broken: 'viewToShow' is missing; nothing to show"), 1u) << log.Text();
  // The application token cuts the fade short, and the show still ends normally.
  tokens->CancelToken();
  EXPECT_EQ(shown, 1);
  ButtonAt("Open").Press();  // visible: nothing more
  // Twenty steps give a second show, had one started, the time to finish and raise the event
  // again.
  Step(20);
  EXPECT_EQ(shown, 1);
}

TEST_F(ButtonComponentsTest, a_locked_button_waits_for_the_next_achieve_of_its_event) {
  events->GetCheckableEvent("DoorOpened")->Achieve();  // before the start: does not count
  AddButton("Continue", R"({"type": "LockButtonUntilCheckableEvent", "button": {"path": "Canvas/Continue"},
                            "eventName": "DoorOpened"})");
  Step();
  // The event is in the achieved state here and the button is locked all the same. The component
  // waits for the notification and does not consult the stored state.
  EXPECT_FALSE(ButtonAt("Continue").Interactable());
  events->GetCheckableEvent("DoorOpened")->Fail();
  // A fail is also a notification of the event, but it must not open the lock.
  EXPECT_FALSE(ButtonAt("Continue").Interactable());
  events->GetCheckableEvent("DoorOpened")->Achieve();
  EXPECT_TRUE(ButtonAt("Continue").Interactable());
}

// Builds a popup with its own close button and steps once. Each test then begins with a single
// click listener, the sound, because the close handlers are added only by showing the view.
class ClosableViewTest : public ButtonComponentsTest {
 public:
  ClosableViewTest() {
    // The sound on the close button is there as a foreign listener. It lets the tests tell a view
    // that removes its own handlers from one that clears them all.
    Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Popup", "components": [{"type": "CanvasGroup"},
        {"type": "ClosableOnClickButtonView", "closeButton": {"path": "Canvas/Popup/Close"}}],
       "children": [{"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                                     {"type": "PlaySoundOnClick", "audioName": "Click"}]}]}]}]})");
    Step();
  }
  ClosableOnClickButtonView& popup() { return At<ClosableOnClickButtonView>("Canvas/Popup"); }
  Button& close() { return At<Button>("Canvas/Popup/Close"); }
};

TEST_F(ClosableViewTest, the_close_button_hides_the_view_once_however_often_it_was_shown) {
  int hidden = 0;
  Engine::Subscription onHide = popup().OnHide.Add([&] { ++hidden; });
  popup().Show(CancellationToken()).Forget();
  Step(15);
  popup().Show(CancellationToken()).Forget();  // visible: only one more listener
  EXPECT_EQ(close().onClick.ListenerCount(), 3u);  // its click sound and two close handlers

  close().Press();
  // The view stops being visible as soon as the button is pressed. Its object is deactivated only
  // after the fade, hence the steps before the next checks.
  EXPECT_FALSE(popup().Visible());
  Step(15);
  // Both close handlers were attached when the button was pressed, yet the hide must be announced
  // once.
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(popup().gameObject().ActiveSelf());
  // The click sound on the same button keeps its listener.
  EXPECT_EQ(close().onClick.ListenerCount(), 1u);
  EXPECT_EQ(audio->played, std::vector<std::string>{"Click"});
}

TEST_F(ClosableViewTest, closing_hides_with_the_token_of_the_last_show) {
  Engine::CancellationTokenSource cts;
  popup().Show(0.0f, CancellationToken()).Forget();  // the seconds form does not listen
  EXPECT_EQ(close().onClick.ListenerCount(), 1u);
  Step();
  // The view is already visible from the call with seconds, but this call still attaches the close
  // handler and supplies the token that the later hide will use.
  popup().Show(cts.Token()).Forget();
  close().Press();
  cts.Cancel();  // cuts the hide's fade short: the view is hidden at once
  // No step lies between the press and this check, so only the cancellation can have ended the
  // fade.
  EXPECT_FALSE(popup().gameObject().ActiveSelf());
}

TEST_F(ButtonComponentsTest, a_selectable_entry_raises_its_events_and_finds_its_rectangle) {
  Build(R"({"objects": [{"name": "Entry", "components": [{"type": "RectTransform"}, {"type": "SelectableView"}]}]})");
  SelectableView& entry = At<SelectableView>("Entry");
  std::vector<std::string> calls;
  Engine::Subscription onSelect = entry.OnSelect.Add([&] { calls.push_back("select"); });
  Engine::Subscription onUnselect = entry.OnUnselect.Add([&] { calls.push_back("unselect"); });
  entry.Select();
  entry.UnSelect();
  EXPECT_EQ(calls, (std::vector<std::string>{"select", "unselect"}));
  // Addresses are compared, so it must be the very component on the entry's object and not an
  // equal one.
  EXPECT_EQ(entry.RectTransform(), &At<Engine::RectTransform>("Entry"));
}

}  // namespace
}  // namespace Orvalis::UI
