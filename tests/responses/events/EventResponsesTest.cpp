// Checkable-event, enabling and zone responses, each on a switch the player uses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/reactions/IEnemyObjectShowerSetter.h"
#include "ai/zones/IZoneConnector.h"
#include "ai/zones/ILocationTrigger.h"
#include "interaction/Selectable.h"
#include "interaction/items/ICollisionable.h"
#include "responses/ResponseSceneTest.h"
#include "responses/events/IAchieveEventConfigurable.h"
#include "world/environment/IChecker.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::Interactable;

// An achieve or fail response on the switch, the event's state before, the number of uses, and
// what the event announced.
struct EventCase {
  // The component as JSON text, placed after the Interactable in the scene's component list.
  const char* response;
  bool achievedBefore;
  int uses;
  // This count and the next cover only what the uses announce, not the achieve that may set the
  // event up beforehand.
  int achieves;
  int fails;
};

class EventResponseTableTest : public ResponseSceneTest, public testing::WithParamInterface<EventCase> {};

TEST_P(EventResponseTableTest, each_use_achieves_or_fails_the_event_as_its_just_once_flag_says) {
  const EventCase& c = GetParam();
  LoadSceneJson(std::string(R"({"objects": [{"name": "Switch", "components": [{"type": "Interactable"}, )") +
                c.response + "]}]}");
  Step();
  // Done before Watch, so that the prepared state is not counted as an announcement.
  if (c.achievedBefore) events.GetCheckableEvent("Lever")->Achieve();
  Tally& lever = Watch("Lever");
  for (int use = 0; use < c.uses; ++use) Use("Switch");
  EXPECT_EQ(lever.achieves, c.achieves);
  EXPECT_EQ(lever.fails, c.fails);
}

// Without a flag the response respects the event's state. An achieve on an achieved event does
// nothing, and a fail needs an achieved event: two uses then fail it once, as the first takes the
// achieved state away. With the flag false every use announces, so three uses achieve three times
// and two uses fail twice, even though the event was never achieved.
INSTANTIATE_TEST_SUITE_P(
    Uses, EventResponseTableTest,
    testing::Values(
        EventCase{R"({"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "Lever"})", false, 3, 1, 0},
        EventCase{R"({"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "Lever"})", true, 2, 0, 0},
        EventCase{R"({"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "Lever",
                      "achieveEventJustOnce": false})", true, 3, 3, 0},
        EventCase{R"({"type": "FailCheckableEventOnInteract", "eventToFailOnInteractName": "Lever"})", false, 2, 0, 0},
        EventCase{R"({"type": "FailCheckableEventOnInteract", "eventToFailOnInteractName": "Lever"})", true, 2, 0, 1},
        EventCase{R"({"type": "FailCheckableEventOnInteract", "eventToFailOnInteractName": "Lever",
                      "failEventJustOnce": false})", false, 2, 0, 2}));

TEST_F(ResponseSceneTest, a_configured_achiever_achieves_the_event_named_from_outside) {
  LoadSceneJson(R"({"objects": [{"name": "Switch", "components": [{"type": "Interactable"},
      {"type": "AchieveCheckableEventOnInteract", "eventToAchieveOnInteractName": "Old"}]}]})");
  Step();
  // Written after the scene has started, so the name must be read when the switch is used and not
  // kept from the load.
  Find("Switch").GetComponent<Game::Interaction::IAchieveEventConfigurable>()->SetEventToAchieveName("New");
  Use("Switch");
  EXPECT_TRUE(Achieved("New"));
  EXPECT_FALSE(Achieved("Old"));
}

TEST_F(ResponseSceneTest, a_delayed_achiever_holds_its_object_for_the_delay_in_game_time_and_counts_its_first_use_only) {
  LoadSceneJson(R"({"objects": [{"name": "Switch", "components": [{"type": "Interactable"},
      {"type": "AchieveCheckableEventWithDelayOnInteract", "eventToAchieveOnInteractName": "Bell", "delay": 3}]}]})");
  Step();
  Tally& bell = Watch("Bell");
  ASSERT_TRUE(Use("Switch"));
  StepSeconds(1.0);
  // The time scale is global, so it has to be set back to 1 below or the rest of the delay would
  // never run.
  Engine::Time::SetTimeScale(0.0f);  // paused: game time stands still
  StepSeconds(5.0);
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_FALSE(Use("Switch"));  // still busy
  // Game time is now 1.0 + 1.9 = 2.9 seconds, just short of the delay of 3. The 5 seconds of pause
  // do not count. The next step of 0.2 passes it, at 3.1.
  StepSeconds(1.9);
  EXPECT_EQ(bell.achieves, 0);
  StepSeconds(0.2);
  EXPECT_EQ(bell.achieves, 1);
  // Failing the event makes it possible to achieve again. The count still stays at 1 after the
  // next use, so it is the response that remembers its first use and not the event's state that
  // blocks it.
  events.GetCheckableEvent("Bell")->Fail();
  ASSERT_TRUE(Use("Switch"));
  // Longer than the delay of 3 seconds, so a second achieve would have come by now.
  StepSeconds(4.0);
  EXPECT_EQ(bell.achieves, 1);
}

TEST_F(ResponseSceneTest, the_rotation_check_achieves_at_position_zero_and_fails_when_it_leaves_it) {
  LoadSceneJson(R"({"objects": [{"name": "Dial", "components": [{"type": "Interactable"},
      {"type": "CheckRotationStateOnInteract", "eventToAchieveOnCorrect": "Dial"}]}]})");
  Step();
  Tally& dial = Watch("Dial");
  // The start is 0, 1 or 2, so position 0 comes at the second, third or fourth use.
  int uses = 0;
  while (dial.achieves == 0 && uses < 5) Use("Dial"), ++uses;
  EXPECT_GE(uses, 2);
  EXPECT_LE(uses, 4);
  // Uses made before position 0 was reached fail nothing: only leaving position 0 does.
  EXPECT_EQ(dial.fails, 0);
  // From here the dial is known to be at 0, whatever its start was. This use takes it to 1 and
  // fails the event, the next two take it to 2 and 3 without a word, and the fourth brings it back
  // to 0.
  Use("Dial");
  EXPECT_EQ(dial.fails, 1);
  Use("Dial");
  Use("Dial");
  EXPECT_EQ(dial.achieves, 1);
  Use("Dial");
  EXPECT_EQ(dial.achieves, 2);
  // Each announcement has its own log line, so the log agrees with the tally: two achieves and one
  // fail.
  EXPECT_EQ(log.Count("achieve rotation event"), 2u);
  EXPECT_EQ(log.Count("fail rotation event"), 1u);
}

TEST_F(ResponseSceneTest, switches_enable_and_disable_other_interactables_and_an_empty_list_does_nothing) {
  // Both doors start disabled. Open and Unlock each carry a second component with nothing
  // assigned, which must not disturb the one that has a target.
  LoadSceneJson(R"({"objects": [
      {"name": "DoorA", "id": "a", "components": [{"type": "Interactable", "enabledItem": false}]},
      {"name": "DoorB", "id": "b", "components": [{"type": "Interactable", "enabledItem": false}]},
      {"name": "Open", "components": [{"type": "Interactable"},
         {"type": "EnableMultipleInteractableOnInteract", "interactables": [{"ref": "a"}, {"ref": "b"}]},
         {"type": "EnableMultipleInteractableOnInteract"}]},
      {"name": "Lock", "components": [{"type": "Interactable"},
         {"type": "DisableInteractableOnInteract", "interactable": {"ref": "b"}}]},
      {"name": "Unlock", "components": [{"type": "Interactable"},
         {"type": "EnableInteractableOnInteract", "interactable": {"ref": "b"}}, {"type": "EnableInteractableOnInteract"}]}]})");
  Step();
  Use("Open");
  EXPECT_TRUE(On<Interactable>("DoorA").Enabled());
  EXPECT_TRUE(On<Interactable>("DoorB").Enabled());
  // The lock refers to door B alone, and Unlock then reverses exactly that.
  Use("Lock");
  EXPECT_FALSE(On<Interactable>("DoorB").Enabled());
  Use("Unlock");
  EXPECT_TRUE(On<Interactable>("DoorB").Enabled());
  // The component without a target must finish too. If it did not, the interactable would still be
  // responding.
  EXPECT_FALSE(On<Interactable>("Unlock").RespondingToInteraction());
}

TEST_F(ResponseSceneTest, a_connector_is_enabled_by_a_use_and_stays_enabled) {
  LoadSceneJson(R"({"objects": [{"name": "Passage", "id": "p", "components": [{"type": "ZoneConnector"}]},
      {"name": "Hatch", "components": [{"type": "Interactable"}, {"type": "EnableConnectorOnInteract", "connector": {"ref": "p"}}]}]})");
  Step();
  auto& connector = On<Game::IA::IZoneConnector>("Passage");
  Use("Hatch");
  EXPECT_TRUE(connector.ConnectorEnabled());
  // A second use would switch the connector off again if the response toggled it instead of
  // enabling it.
  Use("Hatch");
  EXPECT_TRUE(connector.ConnectorEnabled());
}

class ShowerSetter final : public Engine::Component, public Game::IA::IEnemyObjectShowerSetter {
 public:
  static void Reflect(Engine::TypeBuilder<ShowerSetter>&) {}
  int sets = 0;
  // Counts the calls, so the test can tell a response that acts at every use from one that acts
  // only once.
  void SetObjectShower() override { ++sets; }
};
BRASK_REGISTER_COMPONENT(ShowerSetter);

TEST_F(ResponseSceneTest, the_enemy_object_setter_hands_over_its_pair_at_every_use_and_a_missing_setter_is_left_alone) {
  LoadSceneJson(R"({"objects": [{"name": "Wardrobe", "id": "w", "components": [{"type": "ShowerSetter"}]},
      {"name": "Altar", "components": [{"type": "Interactable"}, {"type": "SetEnemyObjectShowerOnInteract",
         "enemyObjectShowerSetter": {"ref": "w"}}]},
      {"name": "Bare", "components": [{"type": "Interactable"}, {"type": "SetEnemyObjectShowerOnInteract"}]}]})");
  Step();
  Use("Altar");
  Use("Altar");
  Use("Bare");
  EXPECT_EQ(On<ShowerSetter>("Wardrobe").sets, 2);
  // Bare has no setter assigned. Its use must end by itself and not leave the object busy.
  EXPECT_FALSE(On<Interactable>("Bare").RespondingToInteraction());
}

class Signal final : public Engine::Component, public Game::Environment::IChecker {
 public:
  static void Reflect(Engine::TypeBuilder<Signal>&) {}
  int checks = 0;
  // Counts the signals: the checks made outside the bounds are seen only by this number not
  // rising.
  void Check() override { ++checks; }
};
BRASK_REGISTER_COMPONENT(Signal);

TEST_F(ResponseSceneTest, the_inside_check_signals_only_while_the_transform_is_inside_the_trigger_bounds) {
  // The box has size 2 around the origin, so it spans -1 to 1 on each axis. The cube at x = 0.5 is
  // inside it.
  LoadSceneJson(R"({"objects": [
      {"name": "Box", "id": "box", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]},
      {"name": "Cube", "id": "cube", "position": [0.5, 0, 0]},
      {"name": "Signal", "id": "signal", "components": [{"type": "Signal"}]},
      {"name": "Button", "components": [{"type": "Interactable"}, {"type": "CheckTransformInsideTriggerOnInteract",
         "triggerToCheck": {"ref": "box"}, "transformToCheck": {"ref": "cube"}, "checker": {"ref": "signal"}}]},
      {"name": "Loose", "components": [{"type": "Interactable"}, {"type": "CheckTransformInsideTriggerOnInteract",
         "triggerToCheck": {"ref": "box"}, "checker": {"ref": "signal"}}]}]})");
  Step(2);
  Use("Button");
  // Loose has no transform to check, which counts as not inside.
  Use("Loose");
  // x = 3 lies outside the bounds, and the next use must notice the move without a step in
  // between. Of the three uses only the first signals.
  Find("Cube").transform().SetPosition({3.0f, 0.0f, 0.0f});
  Use("Button");
  EXPECT_EQ(On<Signal>("Signal").checks, 1);
}

class SwitchedCollisions final : public Engine::Component, public Game::Interaction::ICollisionable {
 public:
  static void Reflect(Engine::TypeBuilder<SwitchedCollisions>&) {}
  // Keeps every value received in order, so a test sees both when the switch came and how often.
  std::vector<bool> switched;
  void SetKinematic(bool) override {}
  void SetFireEventsEnabled(bool value) override { switched.push_back(value); }
};
BRASK_REGISTER_COMPONENT(SwitchedCollisions);

TEST_F(ResponseSceneTest, collision_detection_starts_after_its_delay_and_an_object_without_a_collision_core_is_left_alone) {
  LoadSceneJson(R"({"objects": [
      {"name": "Vase", "components": [{"type": "Interactable"}, {"type": "SwitchedCollisions"},
         {"type": "EnableCollisionDetectionOnInteract", "detectCollisionsDelay": 0.5}]},
      {"name": "Plain", "components": [{"type": "Interactable"}, {"type": "EnableCollisionDetectionOnInteract"}]}]})");
  Step();
  auto& vase = On<SwitchedCollisions>("Vase");
  Use("Vase");
  Use("Plain");
  // 0.4 seconds is short of the delay of 0.5, and the next step brings the total to 0.6.
  StepSeconds(0.4);
  EXPECT_TRUE(vase.switched.empty());
  StepSeconds(0.2);
  // A single true: detection is switched on once and is not switched off first.
  EXPECT_EQ(vase.switched, std::vector<bool>{true});
  // Plain has nothing to switch on, and it must not stay busy because of that.
  EXPECT_FALSE(On<Interactable>("Plain").RespondingToInteraction());
}

TEST_F(ResponseSceneTest, a_use_makes_the_zone_take_in_waypoints_switched_on_since_and_without_a_zone_does_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "Attic", "id": "attic", "components": [{"type": "BoxCollider", "isTrigger": true},
        {"type": "ZoneTrigger"}],
       "children": [{"name": "Beam", "components": [{"type": "ZoneWaypointData"}]},
                    {"name": "Ladder", "active": false, "components": [{"type": "ZoneWaypointData"}]}]},
      {"name": "Hatch", "components": [{"type": "Interactable"}, {"type": "UpdateZoneTriggerOnInteract", "zoneTrigger": {"ref": "attic"}}]},
      {"name": "Loose", "components": [{"type": "Interactable"}, {"type": "UpdateZoneTriggerOnInteract"}]}]})");
  Step();
  auto& attic = On<Game::IA::ILocationTrigger>("Attic");
  EXPECT_EQ(attic.Waypoints().size(), 1u);
  Find("Ladder").SetActive(true);
  // Switching the ladder on is not enough: the zone keeps the list it gathered earlier, with the
  // beam alone, until it is told to update.
  EXPECT_EQ(attic.Waypoints().size(), 1u);
  Use("Hatch");
  EXPECT_EQ(attic.Waypoints().size(), 2u);
  // Without a zone the use itself is still accepted.
  EXPECT_TRUE(Use("Loose"));
}

TEST_F(ResponseSceneTest, unselect_drops_the_selection_of_its_own_selectable) {
  LoadSceneJson(R"({"objects": [{"name": "Book", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
      {"type": "Interactable"}, {"type": "UnselectOnInteract"}]},
      {"name": "Nothing", "components": [{"type": "Interactable"}, {"type": "UnselectOnInteract"}]}]})");
  Step();
  auto& book = On<Game::Interaction::Selectable>("Book");
  book.Select();
  // Makes sure the selection took hold, since the check after the use would otherwise pass on a
  // book that was never selected.
  ASSERT_TRUE(book.Selected());
  Use("Book");
  EXPECT_FALSE(book.Selected());
  // Nothing has no Selectable beside the response, and its use must still go through.
  EXPECT_TRUE(Use("Nothing"));
}

}  // namespace
}  // namespace Orvalis::Testing
