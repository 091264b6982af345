// The solve-it aid on the demo's player: a request from the hints screen finds its one active
// element, hides the pause button while the element's step runs (its consequences first) and
// shows it again however the step ends.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SolveItFixture.h"
#include "ai/senses/ITarget.h"
#include "interaction/items/Grabbable.h"
#include "player/hands/IItemsGrabber.h"
#include "player/camera/IPlayerCamera.h"

namespace Orvalis::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

// The provider sits on the same object as the item element, and the path to it starts with Manager
// because BuildSolveIt puts the elements there.
constexpr const char* FuseElement = R"({"name": "Fuse", "components": [
    {"type": "CheatItemPositionProvider"},
    {"type": "CheatItem", "text": "cheat_fuse", "positionProvider": {"path": "Manager/Fuse"},
     "grabbableItemDataAsset": "assets/items/Fuse.json"},
    {"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "FuseGiven"}]})";

// Needs SolvingPlace passed as the extra objects, since the player's destination is a root of the
// level. Requests reach this element as "puzle_fusebox", not by its object name.
constexpr const char* FuseboxElement = R"({"name": "Fusebox", "components": [
    {"type": "CheatPuzzle", "puzzleDataAsset": "assets/hints/Fusebox.json",
     "transformToTeleportPlayer": {"path": "SolvingPlace"}},
    {"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "FuseboxSolved"}]})";

// The puzzle test compares the player with x 3, z 2 and a turn of 90 degrees, so changing these
// numbers means changing its expectations. The leading comma joins it to the manager's object.
constexpr const char* SolvingPlace = R"(, {"name": "SolvingPlace", "position": [3, 0.7, 2], "rotation": [0, 90, 0]})";

using SolveItTest = SolveItScene;

// The cup is put in the hand first so that the step has something to drop; without it the handover
// would say nothing about a hand that is already full.
TEST_F(SolveItTest, an_item_step_hands_over_the_first_copy_after_its_consequences_dropping_what_was_carried) {
  BuildSolveIt(FuseElement, R"(, {"name": "Cup", "position": [0.5, 0.6, 0.5], "components": [
      {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "Grabbable", "itemTransform": {"path": "Cup"}}]})");
  auto& cup = *Get("Cup")->GetComponent<Game::Interaction::Grabbable>();
  player->ItemsGrabber()->GrabItem(&cup, {}).Forget();
  StepSeconds(1.0);
  ASSERT_EQ(CarriedObject(), &cup.gameObject());
  // Looked up before the request, so the comparison at the end shows that this very copy was
  // handed over and not the one in waiting.
  Engine::GameObject* placed = items->GetGameplayItem("Fuse", false, true);

  Request("Fuse");
  // No time has passed since the request: the consequence and the hiding of the button happen
  // within the call, while the fuse needs steps to reach the hand.
  EXPECT_TRUE(events.GetCheckableEvent("FuseGiven")->Achieved());
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide"));
  StepSeconds(1.0);
  EXPECT_EQ(CarriedObject(), placed);
  EXPECT_FALSE(cup.transform().IsChildOf(player->transform()));  // the cup was dropped first
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide", "Show"));
}

// The second value is the player's visibility to others once the step is over, having been
// switched off before it.
struct PuzzleCase {
  Data::DifficultyMode mode;
  bool visibleAfter;
};
class SolveItPuzzleTest : public SolveItScene, public ::testing::WithParamInterface<PuzzleCase> {};

TEST_P(SolveItPuzzleTest, a_puzzle_step_ends_a_climb_and_takes_the_player_to_the_solving_place_behind_the_transition) {
  // The mode is chosen before the level is built.
  settings->SetDifficultyMode(GetParam().mode);
  BuildSolveIt(FuseboxElement, SolvingPlace);
  // Starting from false makes the Easy case meaningful, because a true afterwards must come from
  // the step. In the Ghost case the value has to stay as it was set.
  player->TargetBehaviour()->SetIsVisible(false);
  auto& climber = dynamic_cast<Game::Player::IClimber&>(*player);
  climber.Climb();

  Request("puzle_fusebox");
  EXPECT_TRUE(events.GetCheckableEvent("FuseboxSolved")->Achieved());
  EXPECT_FALSE(climber.Climbing());
  StepSeconds(0.3);  // behind the transition, the player is placed at once
  EXPECT_THAT(transition->calls, ElementsAre("Show"));
  // Only the position across the floor is compared; the height is left out.
  EXPECT_NEAR(Body().x, 3.0f, 1e-3f);
  EXPECT_NEAR(Body().z, 2.0f, 1e-3f);
  EXPECT_NEAR(player->PlayerCamera()->GetCameraRotation().y, 90.0f, 1e-2f);
  // Looking around is possible again although the transition still covers the screen and the
  // button is still hidden.
  EXPECT_TRUE(player->PlayerCamera()->CanLook());
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide"));

  // Together with the steps above this makes 0.7 seconds, so the wait has to end after 0.3 and by
  // 0.7. Changing the fade or the wait can push it out of that window.
  StepSeconds(0.4);  // half a second of game time after the fade, the transition lifts
  EXPECT_THAT(transition->calls, ElementsAre("Show", "Hide"));
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide", "Show"));
  EXPECT_EQ(player->TargetBehaviour()->IsVisible(), GetParam().visibleAfter);
}

INSTANTIATE_TEST_SUITE_P(Modes, SolveItPuzzleTest,
                         ::testing::Values(PuzzleCase{Data::DifficultyMode::Easy, true},
                                           PuzzleCase{Data::DifficultyMode::Ghost, false}));

// The code is registered after the level was built, so the element has to look it up when it is
// asked, not when it is created. Both the event and the message are checked before any step; the
// button's return is checked after one.
TEST_F(SolveItTest, a_code_step_shows_the_drawn_code_after_its_consequences) {
  BuildSolveIt(R"({"name": "Code", "components": [
      {"type": "CheatCode", "grabbableItemDataAsset": "assets/items/Fuse.json", "codePasswordID": "GateCode",
       "codeTransform": {"path": "Manager/Code"}},
      {"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "CodeShown"}]})");
  codes.RegisterPassword("GateCode", "4711");
  Request("Fuse");
  EXPECT_TRUE(events.GetCheckableEvent("CodeShown")->Achieved());
  EXPECT_THAT(messages->messages, ElementsAre("4711"));
  Step();
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide", "Show"));
}

// The same element as in the test above, but with the message view kept off the canvas, so the
// step breaks when it comes to show the code. The achieved event proves that it got that far, and
// the button must come back all the same.
TEST_F(SolveItTest, a_step_that_fails_shows_the_pause_button_again) {
  BuildSolveIt(R"({"name": "Code", "components": [
      {"type": "CheatCode", "grabbableItemDataAsset": "assets/items/Fuse.json", "codePasswordID": "GateCode",
       "codeTransform": {"path": "Manager/Code"}},
      {"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "CodeShown"}]})",
               "", false);
  Request("Fuse");
  Step();
  EXPECT_TRUE(events.GetCheckableEvent("CodeShown")->Achieved());  // the consequences ran first
  EXPECT_THAT(log.Text(), HasSubstr("no one-line message view"));
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide", "Show"));
}

// The token is cancelled 0.2 seconds in, while the transition is up. The second that follows is
// longer than the 0.7 a full step is given elsewhere, so a missing "Hide" means the step ended and
// is not merely late.
TEST_F(SolveItTest, a_step_cancelled_by_the_application_token_shows_the_pause_button_again) {
  BuildSolveIt(FuseboxElement, SolvingPlace);
  Request("puzle_fusebox");
  StepSeconds(0.2);
  tokens->CancelToken();
  StepSeconds(1.0);
  EXPECT_THAT(transition->calls, ElementsAre("Show"));  // the step ended at its wait
  EXPECT_THAT(pauseButton.calls, ElementsAre("Hide", "Show"));
}

// The names fail for different reasons. "puzle_fusebox" has one element, but it is inactive, which
// leaves none; "Fuse" has two active ones, the item and the code called Twin, which share an item
// asset. The lower-case "fuse" is refused as well.
TEST_F(SolveItTest, a_name_without_exactly_one_active_element_changes_nothing) {
  BuildSolveIt(std::string(FuseElement) + R"(, {"name": "Hidden", "active": false, "components": [
      {"type": "CheatPuzzle", "puzzleDataAsset": "assets/hints/Fusebox.json", "transformToTeleportPlayer": {"path": "SolvingPlace"}},
      {"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "FuseboxSolved"}]},
    {"name": "Twin", "components": [{"type": "CheatCode", "grabbableItemDataAsset": "assets/items/Fuse.json",
      "codeTransform": {"path": "Manager/Twin"}}]})",
               SolvingPlace);
  for (const char* name : {"puzle_fusebox", "Fuse", "fuse"}) {
    // Emptied for each name, or the message logged for the first would satisfy the check for the
    // others.
    log.Clear();
    Request(name);
    Step();
    EXPECT_THAT(log.Text(), HasSubstr("exactly one must be")) << name;
  }
  // Not even a "Hide" is recorded, so the request is turned down before the button is touched.
  EXPECT_TRUE(pauseButton.calls.empty());
  EXPECT_TRUE(transition->calls.empty());
  EXPECT_FALSE(events.GetCheckableEvent("FuseboxSolved")->Achieved());
  EXPECT_FALSE(events.GetCheckableEvent("FuseGiven")->Achieved());
  EXPECT_FALSE(player->ItemsGrabber()->CarryingItem());
}

// The element is active and is found by its asset, but the item it points to, Spare, is not, and
// nothing in its JSON permits activating it. The consequence must not run either, so the item is
// examined before the consequences and not after them.
TEST_F(SolveItTest, a_scene_item_that_is_inactive_runs_nothing_unless_it_may_be_activated) {
  BuildSolveIt(R"({"name": "Kept", "components": [
      {"type": "CheatItemPositionProvider"},
      {"type": "CheatItemInScene", "positionProvider": {"path": "Manager/Kept"}, "grabbableItemDataAsset": "assets/items/Fuse.json",
       "grabbableItem": {"path": "Spare"}},
      {"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "Given"}]})",
               R"(, {"name": "Spare", "active": false, "position": [0.5, 0.6, 0.5], "components": [
      {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "Grabbable", "itemTransform": {"path": "Spare"}}]})");
  Request("Fuse");
  // As long as the other tests give an item to reach the hand, so an empty hand here is not a
  // matter of waiting too briefly.
  StepSeconds(1.0);
  EXPECT_FALSE(events.GetCheckableEvent("Given")->Achieved());
  EXPECT_FALSE(player->ItemsGrabber()->CarryingItem());
  EXPECT_FALSE(Get("Spare")->ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
