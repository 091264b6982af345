// The consequences a level puts on a solve-it element, run by a request for a code element (whose
// own step only shows the code): event changes under their just-once flags, the swap to the other
// character with its companion, and an item taken out of the player's hand.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SolveItFixture.h"
#include "interaction/items/Grabbable.h"
#include "player/hands/IItemsGrabber.h"
#include "hints/solve/CheatItem.h"
#include "hints/solve/ICheatElement.h"
#include "world/puzzles/swap/PlayerSwapper.h"

namespace Orvalis::Testing {
namespace {

using ::testing::ElementsAre;

// The consequences are spliced in behind the CheatCode component, so a non-empty text must begin
// with a comma. They share the object with the code element, and a request for "Fuse" reaches it
// through its item asset, not through the object's name "Code".
std::string CodeElement(const std::string& consequences) {
  return R"({"name": "Code", "components": [
      {"type": "CheatCode", "grabbableItemDataAsset": "assets/items/Fuse.json", "codePasswordID": "GateCode",
       "codeTransform": {"path": "Manager/Code"}})" +
         consequences + "]}";
}

// The two counts are the events raised by the request alone; an achievement made beforehand is not
// part of them.
struct EventCase {
  const char* consequence;
  bool achievedBefore;
  int achieves;
  int fails;
};
class SolveItEventConsequenceTest : public SolveItScene, public ::testing::WithParamInterface<EventCase> {};

TEST_P(SolveItEventConsequenceTest, changes_the_event_only_as_its_just_once_flag_allows) {
  BuildSolveIt(CodeElement(std::string(", ") + GetParam().consequence));
  auto event = events.GetCheckableEvent("Door");
  // This has to come before the handlers are added, or the preparing achievement would be counted
  // as one made by the request.
  if (GetParam().achievedBefore) event->Achieve();
  int achieves = 0, fails = 0;
  event->OnAchieve.AddForever([&] { ++achieves; });
  event->OnFail.AddForever([&] { ++fails; });
  Request("Fuse");
  EXPECT_EQ(achieves, GetParam().achieves);
  EXPECT_EQ(fails, GetParam().fails);
}

// Left out, the just-once flag holds back a change that is already in place: achieving an achieved
// event raises nothing, and so does failing one that was not achieved. With the flag false the
// same starting states raise one event each. The third row, for example, starts achieved and still
// counts one more achievement.
INSTANTIATE_TEST_SUITE_P(
    Flags, SolveItEventConsequenceTest,
    ::testing::Values(
        EventCase{R"({"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "Door"})", false, 1, 0},
        EventCase{R"({"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "Door"})", true, 0, 0},
        EventCase{R"({"type": "AchieveCheckableEventOnCheat", "eventToAchieveOnCheatName": "Door", "achieveEventJustOnce": false})",
                  true, 1, 0},
        EventCase{R"({"type": "FailCheckableEventOnCheat", "eventToAchieveOnCheatName": "Door"})", false, 0, 0},
        EventCase{R"({"type": "FailCheckableEventOnCheat", "eventToAchieveOnCheatName": "Door"})", true, 0, 1},
        EventCase{R"({"type": "FailCheckableEventOnCheat", "eventToAchieveOnCheatName": "Door", "failEventJustOnce": false})",
                  false, 0, 1}));

using SolveItConsequencesTest = SolveItScene;

// The station sets the character and achieves "Swapped"; the companion's interactable achieves
// "Followed".
constexpr const char* SwapLevel = R"(, {"name": "Swapper", "components": [{"type": "PlayerSwapper"}]},
  {"name": "Station", "components": [{"type": "Interactable", "enabledItem": true},
     {"type": "SwapPlayerOnInteract", "swapToPlayerID": 0, "playerSwapper": {"path": "Swapper"}},
     {"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "Swapped", "achieveEventJustOnce": false}]},
  {"name": "Follower", "components": [{"type": "Interactable"},
     {"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "Followed", "achieveEventJustOnce": false}]})";
// Two components in one text, so the swap and its companion end up on the same element. The
// station is named as the swap's interactable, the follower as the companion's.
constexpr const char* SwapConsequence = R"(, {"type": "SwapPlayerOnCheat", "swapToPlayerID": 0,
    "playerSwapper": {"path": "Swapper"}, "swapInteractable": {"path": "Station"}},
  {"type": "InteractInteractableOnCheatSwap", "interactable": {"path": "Follower"}})";

// Both events in the level have their just-once flag off, so every run of the station or the
// follower would raise the counters again. That makes a count that stays at one proof that nothing
// ran a second time.
TEST_F(SolveItConsequencesTest, a_swap_runs_the_station_and_its_companion_only_when_the_other_character_is_needed) {
  BuildSolveIt(CodeElement(SwapConsequence), SwapLevel);
  auto& swapper = *Get("Swapper")->GetComponent<Game::Puzzles::PlayerSwapper>();
  int swapped = 0, followed = 0;
  // The handlers count into locals of this test, one for the station and one for the follower, so
  // a swap that leaves its companion out shows up as 1 and 0.
  events.GetCheckableEvent("Swapped")->OnAchieve.AddForever([&] { ++swapped; });
  events.GetCheckableEvent("Followed")->OnAchieve.AddForever([&] { ++followed; });

  Request("Fuse");
  Step();
  EXPECT_EQ(swapper.CurrentPlayerID(), 0);
  EXPECT_EQ(swapped, 1);
  EXPECT_EQ(followed, 1);

  Request("Fuse");  // the needed character already plays
  Step();
  EXPECT_EQ(swapped, 1);
  EXPECT_EQ(followed, 1);
}

// Needs a fuse really in the hand first. The grab is a task that is left running, one second of
// steps carries it through, and the assertion stops the test if it did not finish, since the later
// checks would then pass for an item that was never held.
TEST_F(SolveItConsequencesTest, an_item_taken_out_of_the_hand_is_dropped_with_its_animation_then_disappears) {
  BuildSolveIt(CodeElement(R"(, {"type": "DeleteGrabbableOnCheat", "itemAsset": "assets/items/Fuse.json"})"));
  Engine::GameObject* fuse = items->GetGameplayItem("Fuse", true, true);
  player->ItemsGrabber()->GrabItem(fuse->GetComponent<Game::Interaction::Grabbable>(), {}).Forget();
  StepSeconds(1.0);
  ASSERT_EQ(CarriedObject(), fuse);

  Request("Fuse");
  StepSeconds(1.0);
  // Three separate facts: the hand is empty, the item no longer hangs below the player, and it is
  // inactive. Switching the item off while it was still held would satisfy the last one but not
  // the others.
  EXPECT_FALSE(player->ItemsGrabber()->CarryingItem());
  EXPECT_FALSE(fuse->transform().IsChildOf(player->transform()));  // released by the drop
  EXPECT_FALSE(fuse->ActiveSelf());
  EXPECT_THAT(messages->messages, ElementsAre(""));  // no code drawn for the id
}

// Both elements ask for the same fuse, and the second names the first as its previous one. The
// items are made but not placed, so the first copy starts inactive and its activation can be put
// down to a single call.
TEST_F(SolveItConsequencesTest, asking_a_duplicate_where_it_is_places_the_previous_elements_item) {
  BuildSolveIt(R"({"name": "First", "components": [{"type": "CheatItemPositionProvider"},
      {"type": "CheatItem", "positionProvider": {"path": "Manager/First"}, "grabbableItemDataAsset": "assets/items/Fuse.json"}]},
    {"name": "Second", "components": [{"type": "CheatItemDuplicate", "positionProvider": {"path": "Manager/First"},
      "previousCheatItem": {"path": "Manager/First"}, "grabbableItemDataAsset": "assets/items/Fuse.json"}]})",
               "", true, false);
  using Data::Progression::Cheat::ICheatElement;
  Engine::GameObject* first = items->GetGameplayItem("Fuse", false, true);
  ASSERT_FALSE(first->ActiveSelf());
  // The position is asked for through the interface and the result is dropped; what matters is the
  // effect on the item. A cast to a reference throws std::bad_cast if the component does not
  // implement the interface.
  dynamic_cast<ICheatElement&>(*Get("Manager/First")->GetComponent<Data::Progression::Cheat::CheatItem>()).ElementPosition();
  EXPECT_FALSE(first->ActiveSelf());  // the item element only looks
  dynamic_cast<ICheatElement&>(*Get("Manager/Second")->GetComponent<Data::Progression::Cheat::CheatItemDuplicate>())
      .ElementPosition();
  EXPECT_TRUE(first->ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
