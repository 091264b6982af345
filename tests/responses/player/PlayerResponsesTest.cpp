// Player-moving responses and the player transporter.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/zones/IHintTrigger.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "flow/FlowDoubles.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IPauseController.h"
#include "input/IGameInputControllerManager.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "player/movement/IPlayerMovement.h"
#include "responses/IPlayerTransporter.h"
#include "responses/ResponseSceneTest.h"
#include "core/services/ISceneTransitionView.h"
#include "world/IPlayerSwapper.h"
#include "world/zones/ITeleportZonesController.h"

namespace Orvalis::Testing {
namespace {

// Counts how often it is left, which is how the carrier test sees that the player was taken out of
// a hint zone.
class HintZone final : public Game::IA::IHintTrigger {
 public:
  int exits = 0;
  void DoOnEnterZone() override {}
  void DoOnExitZone() override { ++exits; }
};

// Knows no zones apart from the hint trigger a test puts in; with hint left null the player stands
// in no hint zone.
class Zones final : public Game::IA::IZoneDetector {
 public:
  Game::IA::IHintTrigger* hint = nullptr;
  Game::IA::ILocationTrigger* PreviousZone() const override { return nullptr; }
  Game::IA::ILocationTrigger* CurrentZone() const override { return nullptr; }
  Game::IA::IHintTrigger* CurrentHintTrigger() const override { return hint; }
  void ForceZone(Game::IA::ILocationTrigger*) override {}
  Game::IA::IAIZoneLimits* ZoneLimits() const override { return nullptr; }
};

// Gives the responses access to the real character controller and to the fake zones, and keeps the
// last speed modifier. The other calls do nothing, since no test here looks at them.
class Legs final : public Game::Player::IPlayerMovement {
 public:
  Engine::CharacterController* controller = nullptr;
  Game::IA::IZoneDetector* zones = nullptr;
  float speedModifier = 0.0f;
  void Move(Utils::BidimensionalInput) override {}
  void StopMovement() override {}
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  float Speed() const override { return 1.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float value) override { speedModifier = value; }
  Engine::CharacterController* CharacterController() const override { return controller; }
  Game::IA::IZoneDetector* ZoneDetector() const override { return zones; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}
};

struct PlayerResponsesTest : ResponseSceneTest {
  FakeGameInputControllerManager controls;
  FakeGameRestarter restarter;
  FakePauseController pause;
  FakeSceneTransitionView transition;
  FakeInputView pauseButton, bendButton;
  Legs legs;
  Zones zones;
  HintZone hint;
  // A real scene object as the player's body, so that parents and positions can be checked on its
  // transform.
  Engine::GameObject& body = Create("Player");
  // Has to stay below body: members are initialised in the order of their declaration, and this
  // one is made from body.
  Engine::CharacterController& controller = body.AddComponent<Engine::CharacterController>();
  std::vector<std::string> journal;

  // Runs before the test's own code, so the services are bound before a scene is loaded. The fakes
  // are handed over by reference or pointer and stay owned by the fixture.
  PlayerResponsesTest() {
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(controls);
    services.Bind<Game::IGameRestarter>().FromInstance(restarter);
    services.Bind<Game::IPauseController>().FromInstance(pause);
    services.Bind<Views::ISceneTransitionView>().FromInstance(transition);
    controls.scheme.pauseGameInputView = &pauseButton;
    controls.scheme.bendDownInputView = &bendButton;
    player.playerTransform = &body.transform();
    player.movement = &legs;
    legs.controller = &controller;
    legs.zones = &zones;
  }
};

TEST_F(PlayerResponsesTest, a_standing_player_crouches_then_walks_the_path_without_control_and_gets_it_back_at_the_end) {
  LoadSceneJson(R"({"objects": [{"name": "A", "id": "a"}, {"name": "B", "id": "b"}, {"name": "Bars", "id": "bars", "components": [{"type": "BoxCollider"}]},
      {"name": "Vent", "components": [{"type": "Interactable"}, {"type": "MovePlayerToPositionOnInteract",
         "path": [{"ref": "a"}, {"ref": "b"}], "collidersToAvoid": [{"ref": "bars"}]}]}]})");
  Step();
  int crouches = 0;
  // The crouch is asked for through the bend-down button's own event, as if the player had pressed
  // it, so listening there counts the crouches.
  auto crouching = bendButton.OnActionBegin.Add([&] { ++crouches; });
  Engine::TaskCompletionSource<> arrived;
  std::vector<std::string> walked;
  int walkFrame = -1;
  // Notes the path and the frame in which the walk began, then returns a task that stays open. The
  // test thus decides when the player arrives and can look at the state in between.
  player.walk = [&](std::vector<Engine::Transform*> path, Engine::CancellationToken) {
    for (auto* point : path) walked.push_back(point->gameObject().Name());
    walkFrame = static_cast<int>(Engine::Time::FrameCount());
    return arrived.Task();
  };
  // Both are set to true first, so that finding them false during the walk shows the response
  // taking control away.
  player.canMove = player.canLook = true;
  // Read before the use, because Use itself may step a frame that counts towards the wait after
  // the crouch.
  const int used = static_cast<int>(Engine::Time::FrameCount());
  Use("Vent");
  EXPECT_EQ(crouches, 1);
  EXPECT_EQ(pauseButton.calls, std::vector<std::string>{"Hide"});
  EXPECT_FALSE(player.canMove);
  EXPECT_FALSE(player.canLook);
  EXPECT_FALSE(On<Engine::BoxCollider>("Bars").Enabled());
  StepSeconds(0.2);
  EXPECT_EQ(walkFrame - used, 6);  // 100 ms at 60 frames a second
  EXPECT_EQ(walked, (std::vector<std::string>{"A", "B"}));
  // The walk's task is still open, so the first interaction goes on and a second one is refused.
  EXPECT_FALSE(Use("Vent"));
  // Arrival resumes the waiting response within this call. Control, the colliders and the pause
  // button are therefore checked without another step.
  arrived.SetResult();
  EXPECT_TRUE(player.canMove);
  EXPECT_TRUE(player.canLook);
  EXPECT_TRUE(On<Engine::BoxCollider>("Bars").Enabled());
  EXPECT_EQ(pauseButton.calls, (std::vector<std::string>{"Hide", "Show"}));
}

TEST_F(PlayerResponsesTest, a_crouching_player_walks_at_once) {
  LoadSceneJson(R"({"objects": [{"name": "Vent", "components": [{"type": "Interactable"}, {"type": "MovePlayerToPositionOnInteract"}]}]})");
  Step();
  // A player who is not standing needs neither the crouch nor the wait after it, so the walk is
  // expected within the single Use below.
  player.standing = false;
  int walks = 0;
  // Returns a finished task, so the response runs to its end at once and control is back when Use
  // returns. The path is left out of the scene, as this test counts walks and not points.
  player.walk = [&](std::vector<Engine::Transform*>, Engine::CancellationToken) {
    ++walks;
    return Engine::Task<>::CompletedTask();
  };
  Use("Vent");
  EXPECT_EQ(walks, 1);
  EXPECT_TRUE(player.canMove);
}

TEST_F(PlayerResponsesTest, the_carrier_takes_the_player_once_and_frees_them_where_asked) {
  LoadSceneJson(R"({"objects": [{"name": "Room"}, {"name": "Seat", "id": "seat", "position": [3, 1, 0]}, {"name": "Exit", "id": "exit", "position": [9, 0, 0]},
      {"name": "Cart", "components": [{"type": "Interactable"}, {"type": "AttachPlayerToTransformOnInteract", "transformToAttach": {"ref": "seat"}}]}]})");
  Step();
  // Gives the player a parent before the ride, so that the test can tell being put back under Room
  // from merely being let go.
  body.transform().SetParent(&Find("Room").transform(), true);
  zones.hint = &hint;
  // The interactable starts the ride and this interface ends it; both lead to the same component
  // on the cart.
  auto* carrier = Find("Cart").GetComponent<Game::Interaction::IPlayerTransporter>();
  Use("Cart");
  EXPECT_TRUE(carrier->TransportingPlayer());
  EXPECT_EQ(body.transform().Parent(), &Find("Seat").transform());
  EXPECT_EQ(body.transform().Position(), glm::vec3(3.0f, 1.0f, 0.0f));
  // The character controller is off while the player is carried, and comes back when they are
  // freed.
  EXPECT_FALSE(controller.Enabled());
  EXPECT_EQ(hint.exits, 1);
  // The player is already being carried, so this use must not move them again: the count of
  // teleports stays at 1.
  Use("Cart");
  EXPECT_EQ(player.teleports.size(), 1u);
  carrier->FreePlayer(&Find("Exit").transform());
  EXPECT_FALSE(carrier->TransportingPlayer());
  EXPECT_EQ(body.transform().Parent(), &Find("Room").transform());
  EXPECT_EQ(body.transform().Position(), glm::vec3(9.0f, 0.0f, 0.0f));
  EXPECT_TRUE(controller.Enabled());
  // Nobody is carried any more, so this call changes nothing. The 2 teleports are the one onto the
  // seat and the one to the exit.
  carrier->FreePlayer(&Find("Seat").transform());
  EXPECT_EQ(player.teleports.size(), 2u);
}

TEST_F(PlayerResponsesTest, at_game_end_a_carried_player_gets_their_parent_and_their_controller_collider_back) {
  LoadSceneJson(R"({"objects": [{"name": "Seat", "id": "seat"},
      {"name": "Cart", "components": [{"type": "Interactable"}, {"type": "AttachPlayerToTransformOnInteract", "transformToAttach": {"ref": "seat"}}]}]})");
  Step();
  Use("Cart");
  // The checks after the game's end mean something only if the ride has switched the controller
  // off, so the test stops here otherwise.
  ASSERT_FALSE(controller.Enabled());
  restarter.OnEndGame.Raise();
  // The body had no parent before the ride, so getting its parent back means null here.
  EXPECT_EQ(body.transform().Parent(), nullptr);
  EXPECT_TRUE(controller.Enabled());
  restarter.OnEndGame.Raise();  // the subscription is gone
  EXPECT_TRUE(controller.Enabled());
}

TEST_F(PlayerResponsesTest, a_teleport_with_the_transition_covers_the_screen_while_paused_before_the_player_moves) {
  // Both doors lead to the same place; doTransition is set on the first and left out on the
  // second, which makes it the case without pause or cover.
  LoadSceneJson(R"({"objects": [{"name": "There", "id": "there", "position": [5, 0, 5]},
      {"name": "Door", "components": [{"type": "Interactable"}, {"type": "InstantTeleportPlayerOnInteract", "targetTransform": {"ref": "there"}, "doTransition": true}]},
      {"name": "Plain", "components": [{"type": "Interactable"}, {"type": "InstantTeleportPlayerOnInteract", "targetTransform": {"ref": "there"}}]}]})");
  Step();
  Use("Door");
  EXPECT_EQ(pause.calls, (std::vector<std::string>{"Pause", "Continue"}));
  EXPECT_EQ(transition.calls, (std::vector<std::string>{"Show", "Hide"}));
  EXPECT_EQ(body.transform().Position(), glm::vec3(5.0f, 0.0f, 5.0f));
  Use("Plain");
  // Still the two calls from the first door: a plain teleport does not pause the game, but it is
  // counted among the teleports.
  EXPECT_EQ(pause.calls.size(), 2u);
  EXPECT_EQ(player.teleports.size(), 2u);
}

// Holds the current player's id in memory and writes down each id it accepts, so the test can see
// which swaps took effect.
class Swapper final : public Engine::Component, public Game::IPlayerSwapper {
 public:
  static void Reflect(Engine::TypeBuilder<Swapper>&) {}
  std::int32_t id = 1;
  std::vector<std::int32_t> raised;
  std::int32_t CurrentPlayerID() const override { return id; }
  void SetCurrentPlayerID(std::int32_t value) override {
    // An id other than 0 or 1 is dropped before it is stored or recorded, which keeps id within
    // the two values that Swap relies on.
    if (value != 0 && value != 1) return;
    id = value;
    raised.push_back(value);
  }
  // Turns 0 into 1 and 1 into 0.
  void Swap() override { SetCurrentPlayerID(1 - id); }
};
BRASK_REGISTER_COMPONENT(Swapper);

TEST_F(PlayerResponsesTest, speed_height_stun_and_swap_act_on_the_player) {
  // One use runs all five responses. The swapper starts with id 1, so the swap to 0 is taken and
  // recorded, while the swap to 2 is dropped; the recorded list ends up as just 0.
  LoadSceneJson(R"({"objects": [{"name": "Swap", "id": "swap", "components": [{"type": "Swapper"}]},
      {"name": "Potion", "components": [{"type": "Interactable"}, {"type": "ChangePlayerSpeedOnInteract", "speedModifier": 0.5},
         {"type": "ChangePlayerHeightOnInteract", "heightModifier": -0.4}, {"type": "StunPlayerOnInteract"},
         {"type": "SwapPlayerOnInteract", "swapToPlayerID": 0, "playerSwapper": {"ref": "swap"}},
         {"type": "SwapPlayerOnInteract", "swapToPlayerID": 2, "playerSwapper": {"ref": "swap"}}]}]})");
  Step();
  int stuns = 0;
  // The stun is seen through the player's callback, since it leaves no value behind to compare.
  player.onStun = [&] { ++stuns; };
  Use("Potion");
  EXPECT_EQ(legs.speedModifier, 0.5f);
  EXPECT_EQ(player.heightModifier, -0.4f);
  EXPECT_EQ(stuns, 1);
  EXPECT_EQ(On<Swapper>("Swap").raised, std::vector<std::int32_t>{0});
}

// The teleport zones controller, recording each zone entered and the token it came with.
class Teleports final : public Game::Environment::ITeleportZonesController {
 public:
  std::vector<Game::IA::ILocationTrigger*> entered;
  std::vector<Engine::CancellationToken> tokens;
  void Init(Views::ISceneTransitionView*, Game::Player::IPlayer*, Game::IGameProgressService*) override {}
  void OnStartGame(Game::IA::IZoneDetector*) override {}
  // Returns at once and keeps the token, so a test can cancel the source later and look at what
  // was passed on.
  void OnEnterZone(Game::IA::ILocationTrigger* zone, Engine::CancellationToken token) override {
    entered.push_back(zone);
    tokens.push_back(token);
  }
  bool Teleporting() const override { return false; }
};

TEST_F(PlayerResponsesTest, the_teleport_response_enters_its_zone_with_the_interactions_token_and_without_a_zone_enters_none) {
  Teleports teleports;
  // Bound in the test and before the scene is loaded, as the fixture does not bind this service
  // itself.
  services.Bind<Game::Environment::ITeleportZonesController>().FromInstance(teleports);
  LoadSceneJson(R"({"objects": [{"name": "Attic", "id": "attic", "components": [{"type": "BoxCollider", "isTrigger": true},
         {"type": "ZoneTrigger"}]},
      {"name": "Ladder", "components": [{"type": "Interactable"}, {"type": "UseTeleportOnInteract", "teleportZone": {"ref": "attic"}}]},
      {"name": "Broken", "components": [{"type": "Interactable"}, {"type": "UseTeleportOnInteract"}]}]})");
  Step();
  Engine::CancellationTokenSource life;
  // Called directly and not through Use, because the test needs to pass a token whose source it
  // holds.
  On<Game::Interaction::Interactable>("Ladder").Interact(life.Token()).Forget();
  Use("Broken");
  // Ladder enters the attic, and Broken, which names no zone, adds nothing. The test stops here if
  // this fails, since the last line reads the first token.
  ASSERT_EQ(teleports.entered, std::vector<Game::IA::ILocationTrigger*>{&On<Game::IA::ILocationTrigger>("Attic")});
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Ladder").RespondingToInteraction());
  // Cancelling after the zone was entered must show on the recorded token, which means that the
  // response passed on the interaction's token and not one of its own.
  life.Cancel();
  EXPECT_TRUE(teleports.tokens[0].IsCancellationRequested());
}

}  // namespace
}  // namespace Orvalis::Testing
