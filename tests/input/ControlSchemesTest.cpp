/*
 * Drives the input scene through simulated keys, mouse movement, touches and button presses, and
 * checks what reaches the player's journal, which views are shown and whether the cursor is
 * locked. Each test gets a freshly built scene in which the keyboard scheme is current; the touch
 * tests switch the scheme before they start a life. View changes take frames, so a test steps time
 * before it looks, and it clears the journal where entries from the setup would spoil an exact
 * comparison.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "input/ICatchedInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/schemes/GameInputControllerMobile.h"
#include "input/schemes/GameInputControllerPC.h"
#include "input/InputSceneTest.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Testing {

BRASK_REGISTER_COMPONENT(TestItemInfoView);

namespace {
using Engine::KeyCode;

struct ControlSchemesTest : InputSceneTest {
  ControlSchemesTest() {
    BuildInput();
    Step();
  }
  // The journal without the keys' end event, raised on every frame without a movement key.
  Journal Moves() const {
    // A journal of "Stop", "BendDown", "Stop" comes back as "BendDown" alone. Tests that check
    // when movement ends must compare the journal itself.
    Journal moves;
    for (const std::string& line : journal)
      if (line != "Stop") moves.push_back(line);
    return moves;
  }

  // Read from the built layout, so the touches in a test follow the stick if the scene moves it.
  glm::vec2 StickBase() {
    const glm::vec3 p = At<Engine::Transform>("InputCanvas/Mobile/Stick/Base").Position();
    return {p.x, p.y};
  }
  // Index 0 is the touch scheme, the first entry of the manager's gameInputControllersObjects; the
  // wait lets the change finish before a life starts.
  void UseTouchScheme() {
    manager->ChangeControls(0).Forget();
    StepSeconds(0.5);
  }
};

TEST_F(ControlSchemesTest, the_keyboard_scheme_is_current_first_and_moves_looks_and_locks_the_cursor_while_shown) {
  StartLife();
  EXPECT_EQ(manager->GameInputController(), &At<Game::Input::GameInputControllerPC>("InputCanvas/PC"));
  EXPECT_TRUE(Shown("InputCanvas/PC/Keys"));
  EXPECT_TRUE(Shown("InputCanvas/PC/BendDown"));
  EXPECT_FALSE(Shown("InputCanvas/PC/StandUp"));
  EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::Locked);
  EXPECT_FALSE(Engine::Cursor::Visible());

  journal.clear();
  input.SetKey(KeyCode::A, true);
  input.SetKey(KeyCode::D, true);
  input.SetKey(KeyCode::W, true);
  Step();
  // One frame writes one move per held key, each with the axes so far: A sets -1, D overwrites it
  // with 1 instead of cancelling it to 0, and W adds the vertical 1. No Stop is written while a
  // key is held.
  EXPECT_EQ(journal, (Journal{"Move -1,0", "Move 1,0", "Move 1,1"}));
  journal.clear();
  input.SetKey(KeyCode::A, false);
  input.SetKey(KeyCode::D, false);
  input.SetKey(KeyCode::W, false);
  Step(2);
  EXPECT_EQ(journal, (Journal{"Stop", "Stop"}));

  journal.clear();
  // The delta is scaled by 25 on its way to the camera: 0.2 becomes 5 and -0.4 becomes -10. It
  // counts for one frame, so the second frame adds only its Stop.
  input.AddMouseDelta(0.2f, -0.4f);
  Step(2);
  EXPECT_EQ(journal, (Journal{"Stop", "Look 5,-10", "Stop"}));
}

TEST_F(ControlSchemesTest, f1_cycles_the_schemes_in_list_order_and_hiding_the_keyboard_scheme_gives_the_cursor_back) {
  StartLife();
  // The list is touch, keyboard, and the keyboard is current, so the next index wraps from 1 to 0.
  Key(KeyCode::F1);
  StepSeconds(1.0);
  EXPECT_EQ(manager->GameInputController(), &At<Game::Input::GameInputControllerMobile>("InputCanvas/Mobile"));
  EXPECT_FALSE(Shown("InputCanvas/PC"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/Stick"));
  EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None);
  EXPECT_TRUE(Engine::Cursor::Visible());

  Key(KeyCode::F1, 3);  // held for three frames: one change
  StepSeconds(1.0);
  EXPECT_EQ(manager->GameInputController(), &At<Game::Input::GameInputControllerPC>("InputCanvas/PC"));
}

TEST_F(ControlSchemesTest, a_scheme_change_carries_the_drop_button_and_the_posture_controls_over) {
  StartLife();
  // Shown by hand, since nothing in this test picks up an item. Shoot stays hidden, so the last
  // check can tell carried state from a scheme that shows all its buttons.
  At<Views::View>("InputCanvas/PC/Drop").Show(Engine::CancellationToken{}).Forget();
  Key(KeyCode::C);  // crouch: the stand-up control shows
  StepSeconds(1.0);
  ASSERT_EQ(Moves(), Journal{"BendDown"});
  manager->ChangeControls().Forget();
  StepSeconds(1.0);
  EXPECT_TRUE(Shown("InputCanvas/Mobile/Drop"));
  EXPECT_TRUE(Shown("InputCanvas/Mobile/StandUp"));
  EXPECT_FALSE(Shown("InputCanvas/Mobile/BendDown"));
  EXPECT_FALSE(Shown("InputCanvas/Mobile/Shoot"));
}

TEST_F(ControlSchemesTest, the_touch_stick_moves_by_the_knob_offset_and_stops_on_release) {
  UseTouchScheme();
  StartLife();
  journal.clear();
  const glm::vec2 base = StickBase();
  input.TouchDown(0, base);
  // Offsets are divided by 100, half the width of Base: 30,40 gives 0.3,0.4, and 300,0 is limited
  // to 1,0. The touch down alone writes no move.
  input.TouchMove(0, base + glm::vec2(30.0f, 40.0f));
  input.TouchMove(0, base + glm::vec2(300.0f, 0.0f));
  input.TouchUp(0, base + glm::vec2(300.0f, 0.0f));
  EXPECT_EQ(journal, (Journal{"Move 0.3,0.4", "Move 1,0", "Stop"}));
  EXPECT_EQ(At<Engine::Transform>("InputCanvas/Mobile/Stick/Knob").LocalPosition(), glm::vec3(0.0f));
}

TEST_F(ControlSchemesTest, the_touch_stick_ends_its_action_when_the_input_canvas_hides_but_not_on_hide_input) {
  UseTouchScheme();
  StartLife();
  const glm::vec2 base = StickBase();
  input.TouchDown(0, base);
  input.TouchMove(0, base + glm::vec2(30.0f, 40.0f));
  // The finger stays down to the end, so the one Stop expected below comes from hiding the canvas,
  // not from a release.
  journal.clear();
  manager->HideInput(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  EXPECT_EQ(journal, Journal{});
  manager->Show(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  manager->Hide(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  EXPECT_EQ(journal, Journal{"Stop"});
}

TEST_F(ControlSchemesTest, the_look_area_turns_by_the_raw_delta_first_then_by_the_scaled_delta) {
  UseTouchScheme();
  StartLife();
  journal.clear();
  input.TouchDown(1, {1400.0f, 500.0f});
  input.TouchMove(1, {1420.0f, 500.0f});  // begins the drag: the raw delta, then the begin event's
  input.TouchMove(1, {1425.0f, 510.0f});
  input.TouchUp(1, {1425.0f, 510.0f});
  // The movement that begins the drag turns the camera twice, not a third time as a drag event.
  EXPECT_EQ(journal, (Journal{"Look 20,0", "Look 20,0", "Look 5,10"}));
}

TEST_F(ControlSchemesTest, a_drag_that_starts_on_a_listed_button_turns_the_camera) {
  UseTouchScheme();
  StartLife();
  At<Views::View>("InputCanvas/Mobile/Interact").Show(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  journal.clear();
  input.TouchDown(0, {1700.0f, 300.0f});
  input.TouchMove(0, {1700.0f, 330.0f});
  input.TouchUp(0, {1700.0f, 330.0f});
  // One turn of 330 - 300 = 30, not two as when the drag begins on the look area itself.
  EXPECT_EQ(journal, Journal{"Look 0,30"});
}

TEST_F(ControlSchemesTest, a_stun_shows_the_caught_overlay_until_ten_presses_then_frees_the_player_a_second_later) {
  StartLife();
  journal.clear();
  player->Stun();
  StepSeconds(0.5);
  EXPECT_FALSE(Shown("InputCanvas/PC"));
  ASSERT_TRUE(Shown("InputCanvas/Caught"));
  Engine::UiDriver driver;
  auto& fill = At<Engine::Image>("InputCanvas/Caught/Fill");
  driver.Press("InputCanvas/Caught/Free");
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.9f);
  // Each press takes a tenth off the fill: 0.9 after the first, 0 after the tenth.
  for (int i = 0; i < 9; ++i) driver.Press("InputCanvas/Caught/Free");
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
  StepSeconds(0.5);
  EXPECT_EQ(Moves(), Journal{"RestoreFall"});
  EXPECT_FALSE(Shown("InputCanvas/Caught"));
  StepSeconds(1.0);
  EXPECT_EQ(Moves(), (Journal{"RestoreFall", "Free"}));
  StepSeconds(0.5);
  EXPECT_TRUE(Shown("InputCanvas/PC"));
}

TEST_F(ControlSchemesTest, a_stun_still_waiting_when_its_life_stops_frees_no_one) {
  StartLife();
  player->Stun();
  StepSeconds(0.5);
  controller->StopPlayerInput(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  journal.clear();
  // Forces the overlay's action with the life already stopped. The two seconds outlast the
  // one-second delay before Free, so a late call would show up in the journal.
  At<Game::Input::ICatchedInputView>("InputCanvas/Caught").ForceAction();
  StepSeconds(2.0);
  EXPECT_EQ(Moves(), Journal{});
  EXPECT_FALSE(Shown("InputCanvas/PC"));
}

TEST_F(ControlSchemesTest, posture_keys_are_guarded_against_repeats_and_a_low_ceiling) {
  StartLife();
  journal.clear();
  Key(KeyCode::C);
  Key(KeyCode::C);  // during the first crouch's fades
  StepSeconds(1.0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "BendDown"), 1);
  // CanStandup now answers false, so V must not lead to StandUp; JournalPlayer would not refuse
  // the call itself.
  player->roomAbove = false;
  Key(KeyCode::V);
  StepSeconds(1.0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "StandUp"), 0);
  EXPECT_TRUE(Shown("InputCanvas/PC/StandUp"));
}

TEST_F(ControlSchemesTest, spawning_crouched_shows_the_stand_up_control_and_bends_the_player_down_first) {
  controller->SpawnPlayer(nullptr, false, true, Engine::CancellationToken{}).Forget();
  StepSeconds(1.0);
  // InitPlayerInput has not run in this test, so the keys add no Stop and the journal can be
  // compared whole.
  EXPECT_EQ(journal, (Journal{"BendDown", "Spawn"}));
  EXPECT_TRUE(Shown("InputCanvas/PC/StandUp"));
  EXPECT_FALSE(Shown("InputCanvas/PC/BendDown"));
}

TEST_F(ControlSchemesTest, pause_and_hints_keys_reach_their_services_and_nothing_moves_after_the_life) {
  bool backToMenu = false;
  Engine::Subscription back = controller->OnBackToMainMenu.Add([&] { backToMenu = true; });
  StartLife();
  Key(KeyCode::H);
  EXPECT_EQ(hints->opened, 1);
  Key(KeyCode::Escape);
  EXPECT_EQ(pause->calls, (std::vector<std::string>{"PauseWithMenu"}));
  EXPECT_FALSE(backToMenu);  // the stand-in pause controller answers "continue"
  pause->UnpauseGame(true);
  controller->StopPlayerInput(Engine::CancellationToken{}).Forget();
  StepSeconds(1.0);
  journal.clear();
  // Raised by hand to show that the view's event no longer reaches the player once the life is
  // over.
  At<Game::Input::IGameMovementInputView>("InputCanvas/PC/Keys").OnActionBegin.Raise();
  EXPECT_EQ(journal, Journal{});
}

}  // namespace
}  // namespace Orvalis::Testing
