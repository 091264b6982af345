// Reactions to a door opening or closing, to a cutscene's begin and end, and to bodies entering a
// trigger.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/IAI.h"
#include "core/services/ICutsceneManager.h"
#include "flow/SequenceDoubles.h"
#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

// A door that opens and closes when told, recording the shut and open requests of reactions.
class TestDoor final : public Engine::Component, public Game::Interaction::IOpenClose {
 public:
  static void Reflect(Engine::TypeBuilder<TestDoor>&) {}
  bool open = false;
  std::vector<std::string> requests;
  bool IsOpen() const override { return open; }
  void SetRotationOpen(glm::vec3) override {}
  void SetRotationClosed(glm::vec3) override {}
  void SetPositionOpen(glm::vec3) override {}
  void SetPositionClosed(glm::vec3) override {}
  // The request is written down before Close runs, so it is already in the list when the OnClose
  // handlers are called. The motion flag is ignored and the returned task is already complete, so
  // whoever awaits it goes on without a frame passing.
  Engine::Task<> SetClosed(bool updateMotion, bool animate) override {
    requests.push_back(std::string("close") + (animate ? " animated" : " at once"));
    Close();
    return Engine::Task<>::CompletedTask();
  }
  Engine::Task<> SetOpen(bool updateMotion, bool animate) override {
    requests.push_back(std::string("open") + (animate ? " animated" : " at once"));
    Open();
    return Engine::Task<>::CompletedTask();
  }
  // This is the door moved by hand: it leaves requests untouched, which lets a test tell its own
  // opening from one asked for by a reaction. The flag changes before the event is raised, so a
  // handler that asks IsOpen gets the new state. The event is raised even when the door was open
  // already.
  void Open() {
    open = true;
    OnOpen.Raise();
  }
  void Close() {
    open = false;
    OnClose.Raise();
  }
};
BRASK_REGISTER_COMPONENT(TestDoor);

struct DoorReactionsTest : ResponseSceneTest {
  FakeCutsceneManager cutscenes;
  FakeCutscene intro;
  // The manager is bound while the fixture is built, before a test loads its scene, so reactions
  // that look for the service as they start can find it. The list holds a plain pointer to intro,
  // which lives as long as the fixture.
  DoorReactionsTest() {
    intro.name = "Intro";
    cutscenes.cutscenes.push_back(&intro);
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(cutscenes);
  }
  TestDoor& Door() { return On<TestDoor>("Door"); }
};

TEST_F(DoorReactionsTest, opening_and_closing_switch_objects_interactables_and_the_obstacle) {
  // Each target starts in the state opposite to the one its reaction should leave: Light off,
  // Smoke on, the drawer disabled. The last ActiveObjectOnOpen has no object set and is there to
  // show that an empty reference does not disturb the others.
  LoadSceneJson(R"({"objects": [
      {"name": "Light", "id": "light", "active": false}, {"name": "Smoke", "id": "smoke"}, {"name": "Bell", "id": "bell", "active": false},
      {"name": "Drawer", "id": "drawer", "components": [{"type": "Interactable", "enabledItem": false}]},
      {"name": "Gap", "id": "gap", "components": [{"type": "NavMeshObstacle", "carving": false}]},
      {"name": "Door", "components": [{"type": "TestDoor"},
         {"type": "ActiveObjectOnOpen", "objectToActive": {"ref": "light"}},
         {"type": "InactiveObjectOnOpen", "objectToInactive": {"ref": "smoke"}},
         {"type": "ActiveObjectOnClose", "objectToActive": {"ref": "bell"}},
         {"type": "EnableInteractableOnOpen", "interactable": {"ref": "drawer"}},
         {"type": "DisableInteractableOnClose", "interactable": {"ref": "drawer"}},
         {"type": "DisableObstacleOnOpen", "obstacle": {"ref": "gap"}},
         {"type": "EnableObstacleOnClose", "obstacle": {"ref": "gap"}},
         {"type": "ActiveObjectOnOpen"}]}]})");
  Step();
  auto& drawer = On<Game::Interaction::Interactable>("Drawer");
  auto& gap = On<Engine::NavMeshObstacle>("Gap");
  Door().Open();
  EXPECT_TRUE(Find("Light").ActiveSelf());
  EXPECT_FALSE(Find("Smoke").ActiveSelf());
  // Bell belongs to the closing reaction, so opening must leave it as the scene had it.
  EXPECT_FALSE(Find("Bell").ActiveSelf());
  EXPECT_TRUE(drawer.Enabled());
  EXPECT_FALSE(gap.Enabled());
  Door().Close();
  EXPECT_TRUE(Find("Bell").ActiveSelf());
  EXPECT_FALSE(drawer.Enabled());
  EXPECT_TRUE(gap.Enabled());
  // Carving was false in the scene, so this shows that the closing reaction turns carving on
  // besides enabling the obstacle.
  EXPECT_TRUE(gap.Carving());
}

TEST_F(DoorReactionsTest, a_door_closes_itself_after_its_seconds_of_game_time_unless_closed_by_hand_meanwhile) {
  LoadSceneJson(R"({"objects": [{"name": "Door", "components": [{"type": "TestDoor"}, {"type": "CloseAfterSecondsOnOpen"}]}]})");
  Step();
  Door().Open();
  StepSeconds(1.0);
  Door().Close();
  // By now 3.5 seconds have passed since the opening, more than the 3.1 seconds that are enough in
  // the second half. The empty list therefore means that closing by hand called the pending close
  // off, not that it is still to come.
  StepSeconds(2.5);
  EXPECT_TRUE(Door().requests.empty());
  Door().Open();
  StepSeconds(1.0);
  // With the scale at zero the next four seconds add nothing to game time. A wait in real time
  // would have ended here and closed the door. The scale is static state, so it has to go back to
  // one before the remaining wait can run out.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(4.0);
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(Door().IsOpen());
  // Game time since the second opening is now 1.0 + 2.1 = 3.1 seconds; the paused stretch does not
  // count.
  StepSeconds(2.1);
  EXPECT_FALSE(Door().IsOpen());
  EXPECT_EQ(Door().requests, std::vector<std::string>{"close animated"});
}

TEST_F(DoorReactionsTest, cutscene_reactions_shut_or_open_the_door_at_once_at_the_begin_or_end_of_their_cutscene) {
  // Door reacts to both ends of Intro, Gate only to its end. Gate also carries a reaction for
  // Other, a cutscene the manager does not list, so a name without a match has to be tolerated
  // next to one that works.
  LoadSceneJson(R"({"objects": [
      {"name": "Door", "components": [{"type": "TestDoor"}, {"type": "CloseOnBeginCutscene", "cutsceneName": "Intro"},
         {"type": "OpenOnEndCutscene", "cutsceneName": "Intro"}]},
      {"name": "Gate", "components": [{"type": "TestDoor"}, {"type": "CloseOnEndCutscene", "cutsceneName": "Intro"},
         {"type": "CloseOnEndCutscene", "cutsceneName": "Other"}]}]})");
  Step();
  // Both doors are opened by hand, so their request lists are still empty and the first entry in
  // each must come from a cutscene reaction.
  Door().Open();
  On<TestDoor>("Gate").Open();
  intro.OnCutsceneBegin.Raise();
  EXPECT_EQ(Door().requests, std::vector<std::string>{"close at once"});
  intro.OnEndCutscene.Raise();
  EXPECT_EQ(Door().requests, (std::vector<std::string>{"close at once", "open at once"}));
  EXPECT_EQ(On<TestDoor>("Gate").requests, std::vector<std::string>{"close at once"});
  intro.OnEndCutscene.Raise();  // already open: nothing
  EXPECT_EQ(Door().requests.size(), 2u);
}

class TestEnemy final : public Engine::Component, public Game::IA::IAI {
 public:
  // The enemy does nothing by itself. What the sensor test needs from it is an object that carries
  // an IAI component beside a collider.
  static void Reflect(Engine::TypeBuilder<TestEnemy>&) {}
  glm::vec3 Position() const override { return {}; }
  bool SeePlayer() const override { return false; }
  Game::IA::IEnemyBehaviour* EnemyBehaviour() const override { return nullptr; }
  Engine::Task<> StartAI(Engine::CancellationToken) override { return {}; }
  Engine::Task<> StartAI(Game::IA::IEnemyStatePosition&, Engine::CancellationToken) override { return {}; }
  void StopAI() override {}
  void GoBlind() override {}
  void SetZone(Game::IA::ILocationTrigger*) override {}
};
BRASK_REGISTER_COMPONENT(TestEnemy);

using PlayerOnObject = BasicFakePlayer<Engine::Component>;

struct TriggerReactionsTest : DoorReactionsTest {
  // The player: a character controller and a box below an object carrying the player.
  Engine::GameObject& playerObject = Create("Player");
  // The members are initialised in the order they are written, so the player object must stand
  // before the body that takes its transform as parent. The same holds for the components added to
  // either of them.
  Engine::GameObject& body = Create("Body", &playerObject.transform());
  PlayerOnObject& playerPart = playerObject.AddComponent<PlayerOnObject>();
  Engine::CharacterController& controller = body.AddComponent<Engine::CharacterController>();
  Engine::BoxCollider& hitBox = body.AddComponent<Engine::BoxCollider>();
  Engine::BoxCollider& crate = Create("Crate").AddComponent<Engine::BoxCollider>();

  // The callbacks are called directly on each component of the zone, without bodies having to
  // overlap or a physics step to run. The test thus decides exactly which collider enters and in
  // what order, and the reactions have been called when this returns.
  void Enter(const std::string& zone, Engine::Collider& other) {
    for (auto* reaction : Find(zone).GetComponents<Engine::Component>()) reaction->OnTriggerEnter(other);
  }
  void Exit(const std::string& zone, Engine::Collider& other) {
    for (auto* reaction : Find(zone).GetComponents<Engine::Component>()) reaction->OnTriggerExit(other);
  }
};

TEST_F(TriggerReactionsTest, the_player_body_entering_uses_the_interactable_and_any_player_collider_holds_the_event) {
  LoadSceneJson(R"({"objects": [
      {"name": "Button", "id": "button", "components": [{"type": "Interactable"}]},
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true},
         {"type": "InteractOnPlayerTriggerEnter", "interactable": {"ref": "button"}},
         {"type": "CheckableEventEnabledOnTriggerStay", "eventToAchieveOnTriggerStay": "Inside"}]}]})");
  Step();
  int uses = 0;
  auto counting = On<Game::Interaction::Interactable>("Button").OnInteract.Add([&] { ++uses; });
  Tally& inside = Watch("Inside");
  // The crate has no player above it, so it must neither use the button nor achieve the event.
  Enter("Zone", crate);
  EXPECT_EQ(uses, 0);
  EXPECT_EQ(inside.achieves, 0);
  Enter("Zone", hitBox);
  EXPECT_EQ(uses, 0);  // not the body's controller
  Enter("Zone", controller);
  EXPECT_EQ(uses, 1);
  // One achieve came from the box and one from the controller: the event is raised for each player
  // collider that enters, not once for the player as a whole.
  EXPECT_EQ(inside.achieves, 2);
  // The controller has not left, yet the exit of the box alone ends the event. Colliders inside
  // the zone are not counted against each other.
  Exit("Zone", hitBox);
  EXPECT_FALSE(Achieved("Inside"));
}

TEST_F(TriggerReactionsTest, an_enemy_entering_closes_an_open_door_as_a_use_would) {
  // Both movement times are 0.1 seconds, so the half second stepped after each entry leaves room
  // for a motion to finish before the door is asked for its state.
  LoadSceneJson(R"({"objects": [
      {"name": "Door", "id": "door", "components": [{"type": "InteractableOpenClose", "isOpen": true,
         "openingTime": 0.1, "closingTime": 0.1}]},
      {"name": "Sensor", "components": [{"type": "BoxCollider", "isTrigger": true},
         {"type": "CloseOnEnemyTriggerEnter", "closable": {"ref": "door"}}]},
      {"name": "Enemy", "components": [{"type": "TestEnemy"}, {"type": "CapsuleCollider"}],
       "children": [{"name": "Arm", "components": [{"type": "BoxCollider"}]}]}]})");
  Step();
  auto& door = On<Game::Interaction::InteractableOpenClose>("Door");
  // The arm is a child of the enemy, but the IAI component sits on the parent. An entering
  // collider counts when the enemy is on its own object, so this one leaves the door open, as does
  // the crate.
  Enter("Sensor", *Find("Arm").GetComponent<Engine::Collider>());
  Enter("Sensor", crate);
  StepSeconds(0.5);
  EXPECT_TRUE(door.IsOpen());
  Enter("Sensor", *Find("Enemy").GetComponent<Engine::Collider>());
  StepSeconds(0.5);
  EXPECT_FALSE(door.IsOpen());
  // The door is closed now. A plain use would open it again, so this entry shows that the reaction
  // acts on an open door and does not toggle.
  Enter("Sensor", *Find("Enemy").GetComponent<Engine::Collider>());
  StepSeconds(0.5);
  EXPECT_FALSE(door.IsOpen());
}

}  // namespace
}  // namespace Orvalis::Testing
