// The telescope overlay on the real input side: what it hides and brings back, and what leaves it.
#include <string>

#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "input/IGameInputView.h"
#include "input/InputSceneTest.h"
#include "input/overlays/GameInputTelescopeView.h"
#include "platform/core/GameObject.h"
#include "platform/ui/events/UiDriver.h"

namespace Orvalis::Testing {
namespace {

using Game::Input::GameInputTelescopeView;

// A fragment, not a document: two entries for a list of children, each ending in a comma because
// another entry follows where they are inserted. The two buttons are 200 wide and centred at -400
// and 400, so they do not overlap.
constexpr std::string_view kTelescope = R"(
     {"name": "Backdrop", "id": "backdrop", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0}, {"type": "TelescopeBackgroundView"}]},
     {"name": "Telescope", "id": "telescope", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0},
        {"type": "GameInputTelescopeView", "buttonUseLever": {"ref": "lever"}, "buttonLeave": {"ref": "leave"},
         "eventToAchieveWhenUseLever": "LeverPulled", "backgroundView": {"ref": "backdrop"},
         "checkableEventRunOutOfLightBulbs": "NoBulbs"}],
      "children": [
        {"name": "Leave", "id": "leave", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [-400, 0]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Lever", "id": "lever", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [400, 0]}, {"type": "Image"}, {"type": "Button"}]}]},
)";

// Splices the overlay into the shared input scene by text search. Both searched texts must match
// that scene exactly, spaces included; if one is not found, insert or replace throws
// std::out_of_range and the fixture fails to build.
std::string WithTelescope() {
  std::string json(InputSceneJson);
  const std::string caught = R"({"name": "Caught", "id": "caught",)";
  json.insert(json.find(caught), kTelescope);
  const std::string views = R"("gameInputViews": [{"ref": "caught"}])";
  // Placing the objects in the scene is not enough: the overlay is also listed next to the caught
  // one among the game input views. The search runs after the insertion, so its position is
  // already the shifted one.
  json.replace(json.find(views), views.size(), R"("gameInputViews": [{"ref": "caught"}, {"ref": "telescope"}])");
  return json;
}

struct TelescopeOverlayTest : InputSceneTest {
  CheckableEvents::CheckableEventsProvider events;
  GameInputTelescopeView* overlay = nullptr;
  Engine::UiDriver driver;
  int left = 0;
  Engine::Subscription onLeave;

  TelescopeOverlayTest() {
    // Bound before the scene is built, so that the overlay works with this provider and the tests
    // can achieve and fail the very events it uses.
    container.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    BuildInput(WithTelescope());
    Step();
    StartLife();
    manager->ChangeControls(0).Forget();  // the touch scheme
    StepSeconds(0.5);
    overlay = &At<GameInputTelescopeView>("InputCanvas/Telescope");
    onLeave = overlay->OnLeave.Add([this] { ++left; });
  }
  // Waits out the fade, so callers see the final state of the overlay and of the controls it
  // affects.
  void ShowOverlay() {
    overlay->Show(Engine::CancellationToken{}).Forget();
    StepSeconds(0.5);
  }
  void HideOverlay() {
    overlay->Hide(Engine::CancellationToken{}).Forget();
    StepSeconds(0.5);
  }
  // Reads the button's own active flag, which does not depend on the overlay's visibility, so it
  // can still be asked after a hide.
  bool LeverShown() { return Engine::UiDriver::Find("InputCanvas/Telescope/Lever")->ActiveSelf(); }
  // Goes through the common view base, so one helper serves each kind of control by its path.
  void SetShown(std::string_view path, bool shown) {
    if (shown)
      At<Views::View>(path).Show(Engine::CancellationToken{}).Forget();
    else
      At<Views::View>(path).Hide(Engine::CancellationToken{}).Forget();
    StepSeconds(0.5);
  }
};

TEST_F(TelescopeOverlayTest, a_show_trades_the_movement_posture_and_diary_controls_for_the_backdrop_and_a_hide_gives_them_back) {
  // The three controls are shown explicitly first, so that finding them hidden below is the
  // overlay's doing.
  SetShown("InputCanvas/Mobile/Stick", true);
  SetShown("InputCanvas/Mobile/StandUp", true);
  SetShown("InputCanvas/Mobile/Diary", true);
  ShowOverlay();
  EXPECT_TRUE(Shown("InputCanvas/Telescope"));
  EXPECT_TRUE(Shown("InputCanvas/Backdrop"));
  EXPECT_FALSE(Shown("InputCanvas/Mobile/Stick"));
  EXPECT_FALSE(Shown("InputCanvas/Mobile/StandUp"));
  EXPECT_FALSE(Shown("InputCanvas/Mobile/Diary"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/Look"));  // the player keeps turning the camera

  driver.Press("InputCanvas/Telescope/Leave");
  // The button only reports the wish to leave, once for the press.
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(Shown("InputCanvas/Telescope"));  // leaving does not hide; the owner does
  HideOverlay();
  EXPECT_FALSE(Shown("InputCanvas/Backdrop"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/Stick"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/StandUp"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/Diary"));
}

TEST_F(TelescopeOverlayTest, without_a_visible_stand_up_button_the_bend_down_one_is_hidden_and_shown_again) {
  // With the stand-up button hidden, the overlay picks the bend-down one as the posture control to
  // hide and later show. Starting all three hidden reveals that the hide shows its controls
  // without regard to their earlier state.
  SetShown("InputCanvas/Mobile/StandUp", false);
  SetShown("InputCanvas/Mobile/BendDown", false);
  SetShown("InputCanvas/Mobile/Diary", false);
  ShowOverlay();
  HideOverlay();
  EXPECT_TRUE(Shown("InputCanvas/Mobile/BendDown"));
  EXPECT_FALSE(Shown("InputCanvas/Mobile/StandUp"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/Diary"));  // shown again even though hidden before
}

TEST_F(TelescopeOverlayTest, the_pause_button_and_a_catch_each_leave_once_while_shown) {
  ShowOverlay();
  // Raises the pause control's event directly, as the overlay listens to the event and not to the
  // button.
  At<Game::Input::IGameInputView>("InputCanvas/Mobile/Pause").OnActionBegin.Raise();
  EXPECT_EQ(left, 1);
  player->OnCatched.Raise();  // the leave removed both subscriptions
  EXPECT_EQ(left, 1);
  HideOverlay();
  // A new show subscribes again, so a catch counts once more and the total becomes 2.
  ShowOverlay();
  player->OnCatched.Raise();
  EXPECT_EQ(left, 2);
}

TEST_F(TelescopeOverlayTest, the_lever_button_follows_the_out_of_bulbs_event_and_each_press_achieves_its_event) {
  // Achieved before the show, so the overlay has to read the event's current state and cannot rely
  // on hearing it change.
  events.GetCheckableEvent("NoBulbs")->Achieve();
  ShowOverlay();
  EXPECT_FALSE(LeverShown());
  // Now the change comes while the overlay is shown, and the button must return at once, without a
  // step.
  events.GetCheckableEvent("NoBulbs")->Fail();
  EXPECT_TRUE(LeverShown());
  int pulls = 0;
  Engine::Subscription pulled = events.GetCheckableEvent("LeverPulled")->OnAchieve.Add([&] { ++pulls; });
  driver.Press("InputCanvas/Telescope/Lever");
  driver.Press("InputCanvas/Telescope/Lever");
  // Pressing the lever does not use it up: the second press achieves the event again although it
  // is already achieved.
  EXPECT_EQ(pulls, 2);
  HideOverlay();
  events.GetCheckableEvent("NoBulbs")->Achieve();  // no longer listened to
  // The button keeps the state it had at the hide. Were the overlay still listening, this achieve
  // would have hidden it.
  EXPECT_TRUE(LeverShown());
}

}  // namespace
}  // namespace Orvalis::Testing
