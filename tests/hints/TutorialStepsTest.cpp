// The tutorial steps: each shows or lights one control and waits until the player uses it; a kill
// ends the wait with false once; the message steps answer as soon as their text is up.
#include <string>

#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "hints/tutorial/ControlTutorials.h"
#include "hints/tutorial/InteractablesTutorial.h"
#include "hints/tutorial/MessageTutorials.h"
#include "interaction/Interactable.h"
#include "interaction/Selectable.h"
#include "platform/ui/widgets/Text.h"
#include "player/hud/HUD.h"

namespace Orvalis::Game::Tutorial {
namespace {

using Testing::TutorialSceneTest;

class TutorialStepsTest : public TutorialSceneTest {
 public:
  // Raises the event alone and leaves player->alive as it was, so a later step in the same test
  // can still be played.
  void Kill() { player->OnKilledByEnemy.Raise(); }
};

// The step runs up to its wait inside PlayGameSequence, which is why the call and the highlight
// can be checked before any time passes.
TEST_F(TutorialStepsTest, the_movement_step_lights_the_stick_until_it_is_used) {
  BuildTutorial(R"({"name": "Step", "components": [{"type": "PlayerMovementControlTutorial"}]})");
  Engine::Task<bool> step = Get<PlayerMovementControlTutorial>("Step").PlayGameSequence({});
  EXPECT_EQ(input->calls, std::vector<std::string>{"ShowMovePlayer"});
  EXPECT_TRUE(controls.stick.highlighted);
  Step(5);
  EXPECT_FALSE(step.IsCompleted());  // the caller's time does not end it
  controls.stick.Press();
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_TRUE(step.Result());
  // The movement step puts out its own light at the end, unlike the posture steps below.
  EXPECT_FALSE(controls.stick.highlighted);
}

TEST_F(TutorialStepsTest, the_camera_step_waits_for_the_look_control_over_the_touch_overlay_lighting_nothing) {
  BuildTutorial(R"({"name": "Overlay", "components": [{"type": "CanvasGroup"}, {"type": "TouchScreenTutorialView"}]},
                   {"name": "Step", "components": [{"type": "CameraControlTutorial"}]})");
  auto& overlay = Get<Views::View>("Overlay");
  // Appended rather than assigned, to keep the message view that BuildTutorial registered.
  canvas->views.emplace_back(&overlay);
  Engine::Task<bool> step = Get<CameraControlTutorial>("Step").PlayGameSequence({});
  // The overlay gets 0.3 seconds to appear, and the same again after the press to go away, before
  // its visibility is checked.
  StepSeconds(0.3);
  EXPECT_TRUE(overlay.Visible());
  EXPECT_EQ(input->calls, std::vector<std::string>{"ShowMoveCamera"});
  controls.look.Press();
  StepSeconds(0.3);
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_TRUE(step.Result());
  EXPECT_FALSE(overlay.Visible());
  EXPECT_FALSE(controls.look.highlighted);
}

// Both steps act on the same two buttons, so the second half depends on the light the first half
// left on.
TEST_F(TutorialStepsTest, a_posture_step_leaves_its_own_button_lit_and_puts_out_the_other) {
  BuildTutorial(R"({"name": "Up", "components": [{"type": "StandUpControlTutorial"}]},
                   {"name": "Down", "components": [{"type": "BendDownControlTutorial"}]})");
  Engine::Task<bool> up = Get<StandUpControlTutorial>("Up").PlayGameSequence({});
  EXPECT_EQ(controls.standUp.shows, 1);
  EXPECT_TRUE(controls.standUp.highlighted);
  controls.standUp.Press();
  ASSERT_TRUE(up.IsCompleted() && up.Result());
  EXPECT_TRUE(controls.standUp.highlighted);

  Engine::Task<bool> down = Get<BendDownControlTutorial>("Down").PlayGameSequence({});
  EXPECT_TRUE(controls.bendDown.highlighted);
  // The stand-up button is still lit here, yet pressing it must not count for the bend-down step.
  controls.standUp.Press();  // not the awaited button
  EXPECT_FALSE(down.IsCompleted());
  controls.bendDown.Press();
  ASSERT_TRUE(down.IsCompleted() && down.Result());
  // Checked only once the second step has ended, so the test does not settle at which moment the
  // other button goes dark.
  EXPECT_FALSE(controls.standUp.highlighted);
  EXPECT_TRUE(controls.bendDown.highlighted);
}

TEST_F(TutorialStepsTest, a_kill_ends_the_wait_with_false_once_and_then_no_longer_reaches_the_step) {
  BuildTutorial(R"({"name": "Step", "components": [{"type": "PlayerMovementControlTutorial"}]},
                   {"name": "Idle", "components": [{"type": "PlayerMovementControlTutorial"}]})");
  auto& tutorial = Get<PlayerMovementControlTutorial>("Step");
  Engine::Task<bool> first = tutorial.PlayGameSequence({});
  Kill();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result());
  // A kill clears the highlight just as a normal end does.
  EXPECT_FALSE(controls.stick.highlighted);

  Engine::Task<bool> again = tutorial.PlayGameSequence({});
  // The first kill ended this step's listening for good, so a second run of the same component
  // ignores this one and keeps waiting. Only QuitTutorial releases it, with false.
  Kill();
  EXPECT_FALSE(again.IsCompleted());
  tutorial.QuitTutorial();
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_FALSE(again.Result());

  // Quitting a step that does not wait only stops it listening to kills.
  auto& idle = Get<PlayerMovementControlTutorial>("Idle");
  // Called before any run, so there is no wait to end. The later run then ignores the kill and
  // completes with true on the press.
  idle.QuitTutorial();
  Engine::Task<bool> later = idle.PlayGameSequence({});
  Kill();
  EXPECT_FALSE(later.IsCompleted());
  controls.stick.Press();
  EXPECT_TRUE(later.IsCompleted() && later.Result());
}

TEST_F(TutorialStepsTest, the_hints_button_stays_lit_while_its_message_is_up_and_plays_once) {
  BuildTutorial(R"({"name": "Step", "components": [{"type": "HintsButtonTutorial", "text": "tuto_hints", "duration": 1}]})");
  auto& tutorial = Get<HintsButtonTutorial>("Step");
  Engine::Task<bool> step = tutorial.PlayGameSequence({});
  ASSERT_TRUE(step.IsCompleted() && step.Result());  // as soon as the text is up
  EXPECT_EQ(Message(), "Open the hints");
  EXPECT_TRUE(controls.openHints.highlighted);
  // 0.8 seconds is still inside the message's duration of 1. The next advance brings the total to
  // 1.8, past its end.
  StepSeconds(0.8);
  EXPECT_TRUE(controls.openHints.highlighted);
  StepSeconds(1.0);  // the message view hides after its second
  EXPECT_FALSE(MessageUp());
  EXPECT_FALSE(controls.openHints.highlighted);

  // The second run answers true at once without lighting the button, because the component
  // remembers that it has played.
  Engine::Task<bool> again = tutorial.PlayGameSequence({});
  EXPECT_TRUE(again.IsCompleted() && again.Result());
  EXPECT_FALSE(controls.openHints.highlighted);
}

TEST_F(TutorialStepsTest, the_hints_button_goes_dark_when_the_next_message_replaces_the_steps_one) {
  BuildTutorial(R"({"name": "Step", "components": [{"type": "HintsButtonTutorial", "text": "tuto_hints"}]},
                   {"name": "Text", "components": [{"type": "ShowTextTutorial", "text": "tuto_text"}]})");
  // The task is dropped on purpose: the step's answer does not matter here, only the light it
  // leaves on.
  Get<HintsButtonTutorial>("Step").PlayGameSequence({}).Forget();
  EXPECT_TRUE(controls.openHints.highlighted);
  // The text step answers at once, while its text is still shown.
  Engine::Task<bool> text = Get<ShowTextTutorial>("Text").PlayGameSequence({});
  ASSERT_TRUE(text.IsCompleted() && text.Result());
  EXPECT_EQ(Message(), "Well done");
  EXPECT_TRUE(MessageUp());
  // No time is advanced in this test, so the light can only have gone out because the message was
  // replaced, not because it ran out.
  EXPECT_FALSE(controls.openHints.highlighted);
}

TEST_F(TutorialStepsTest, a_player_who_pressed_the_hints_button_first_is_not_shown_its_step) {
  BuildTutorial(R"({"name": "Step", "components": [{"type": "HintsButtonTutorial", "text": "tuto_hints"}]})");
  // The press comes before PlayGameSequence but after the scene's first step, so the component
  // must already be listening by then.
  controls.openHints.Press();
  Engine::Task<bool> step = Get<HintsButtonTutorial>("Step").PlayGameSequence({});
  EXPECT_TRUE(step.IsCompleted() && step.Result());
  EXPECT_FALSE(controls.openHints.highlighted);
  EXPECT_FALSE(MessageUp());
}

// Adds usable objects and their icon anchors to the scene, so a test can follow which object is
// enabled and what each label says.
class InteractablesTutorialTest : public TutorialStepsTest {
 public:
  // Two usable objects offered in turn (a door, then a lamp) and a shown poster, each with an
  // icon view whose label the step writes.
  void BuildObjects(const std::string& entries) {
    // Makes two objects per name: "Door" gives Door and DoorIcon, the latter with a child found at
    // DoorIcon/Label. The interactable starts disabled, so finding it enabled later proves that
    // the step did it.
    auto object = [](const std::string& name, bool active) {
      return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
             R"(, "components": [{"type": "Interactable", "enabledItem": false}, {"type": "Selectable", "itemName": "item_)" +
             name + R"("}]}, {"name": ")" + name + R"(Icon", "components": [{"type": "CanvasGroup"},
               {"type": "HUD", "textMesh": {"path": ")" + name + R"(Icon/Label"}}],
               "children": [{"name": "Label", "components": [{"type": "Text"}]}]})";
    };
    // The poster starts inactive because the step is expected to show it. Empty entries leave a
    // valid empty array.
    BuildTutorial(object("Door", true) + ", " + object("Lamp", true) + ", " + object("Poster", false) +
                  R"(, {"name": "Step", "components": [{"type": "InteractablesTutorial", "interactablesTutorial": [)" + entries +
                  R"(], "selectableHuds": [{"Selectable": {"path": "Poster"}, "TutorialHudText": "tuto_poster"}]}]})");
    for (const char* name : {"Door", "Lamp", "Poster"}) {
      // The vector owns the anchors through unique_ptr, so its growth moves only the owners and
      // the raw pointers given to the preview stay valid.
      anchors.push_back(std::make_unique<Testing::TutorialAnchor>(
          &Get<Interaction::Selectable>(name), &Get<Player::HUD>(std::string(name) + "Icon")));
      preview->anchors.push_back(anchors.back().get());
    }
    // insert keeps the texts set by the base fixture and would not overwrite a key already there.
    localization->texts.insert({{"tuto_door", "Open me"}, {"tuto_lamp", "Light me"}, {"tuto_poster", "Look"},
                                {"tuto_door_name", "The door"}, {"item_Door", "Door"}, {"item_Lamp", "Lamp"}});
  }
  std::string Label(const std::string& name) { return Get<Engine::Text>(name + "Icon/Label").GetText(); }
  Interaction::Interactable& Usable(const std::string& name) { return Get<Interaction::Interactable>(name); }
  std::vector<std::unique_ptr<Testing::TutorialAnchor>> anchors;
};

// Each entry names the same object twice, once for its use and once for its name. The lamp takes
// its name and its label from one key, the door from two.
constexpr const char* TwoEntries = R"(
  {"Interactable": {"path": "Door"}, "Selectable": {"path": "Door"}, "TutorialItemName": "tuto_door_name", "TutorialHudText": "tuto_door"},
  {"Interactable": {"path": "Lamp"}, "Selectable": {"path": "Lamp"}, "TutorialItemName": "tuto_lamp", "TutorialHudText": "tuto_lamp"})";

TEST_F(InteractablesTutorialTest, offers_each_object_in_turn_and_a_kill_ends_only_the_entry_in_progress) {
  BuildObjects(TwoEntries);
  Engine::Task<bool> step = Get<InteractablesTutorial>("Step").PlayGameSequence({});
  EXPECT_TRUE(Get<Engine::Transform>("Poster").gameObject().ActiveSelf());
  EXPECT_TRUE(Usable("Poster").Enabled());
  EXPECT_EQ(Label("Poster"), "Look");
  EXPECT_TRUE(Usable("Door").Enabled());
  // Only the current entry is usable; the lamp waits for the door's turn.
  EXPECT_FALSE(Usable("Lamp").Enabled());
  EXPECT_EQ(Label("Door"), "Open me");
  EXPECT_EQ(Get<Interaction::Selectable>("Door").LocalizedName(), "The door");
  // The step changes the displayed name only; the item's key stays as the scene gave it.
  EXPECT_EQ(Get<Interaction::Selectable>("Door").ItemName(), "item_Door");
  // Show raises OnShow, and the step answers that event by lighting the button.
  controls.interact.Show({}).Forget();
  EXPECT_TRUE(controls.interact.highlighted);  // lit every time it shows during the step

  // This kill closes the door's entry and opens the lamp's within the same call, so both sides are
  // checked without advancing time.
  Kill();
  EXPECT_FALSE(Usable("Door").Enabled());
  EXPECT_EQ(Label("Door"), "");
  EXPECT_TRUE(Usable("Lamp").Enabled());
  EXPECT_EQ(Label("Lamp"), "Light me");
  Kill();  // no longer heard
  EXPECT_FALSE(step.IsCompleted());
  // The lamp's wait ends with true although the door's ended with false, and the step returns the
  // later answer.
  Usable("Lamp").OnInteract.Raise();
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_TRUE(step.Result());  // the last wait's answer

  // The names are back to the texts of item_Door and item_Lamp once the step is over.
  EXPECT_EQ(Get<Interaction::Selectable>("Door").LocalizedName(), "Door");
  EXPECT_EQ(Get<Interaction::Selectable>("Lamp").LocalizedName(), "Lamp");
  EXPECT_EQ(Label("Poster"), "");
  EXPECT_FALSE(Get<Engine::Transform>("Poster").gameObject().ActiveSelf());
  // Cleared by hand so that the next Show would reveal a handler still attached to the button.
  controls.interact.highlighted = false;
  controls.interact.Show({}).Forget();
  EXPECT_FALSE(controls.interact.highlighted);
}

// With no entry there is no wait, so the step finishes inside the call and the poster can only be
// seen already cleared and hidden.
TEST_F(InteractablesTutorialTest, without_entries_it_shows_and_clears_its_objects_and_answers_false) {
  BuildObjects("");
  Engine::Task<bool> step = Get<InteractablesTutorial>("Step").PlayGameSequence({});
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_FALSE(step.Result());
  EXPECT_EQ(Label("Poster"), "");
  EXPECT_FALSE(Get<Engine::Transform>("Poster").gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Game::Tutorial
