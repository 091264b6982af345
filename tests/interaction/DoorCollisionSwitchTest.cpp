// A door that passes through the player while it moves.
#include <gtest/gtest.h>

#include "InteractionSceneTest.h"
#include "WeaponsSceneTest.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Orvalis::Testing {
namespace {

// The player and its movement live in the fixture, while the body they refer to belongs to the
// loaded scene.
struct DoorCollisionSwitchTest : InteractionSceneTest {
  FakePlayer player;
  CapsuleMovement movement;

  DoorCollisionSwitchTest() {
    player.movement = &movement;
    // Bound before Build loads the door, so the player is there when the door's components are
    // created.
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
  }
  // The collider text opens the component list, so it must end with a comma unless it is empty.
  void Build(const std::string& doorCollider) {
    LoadSceneJson(R"({"objects": [
      {"name": "Player", "position": [1, 1, 0], "components": [{"type": "CharacterController"}]},
      {"name": "Door", "components": [)" + doorCollider + R"({"type": "InteractableOpenClose", "rotationOpen": [0, 90, 0]},
         {"type": "DisableCollisionWithPlayerDuringAction"}]}]})");
    Step();
    // The controller exists only after loading, so a test must call Build before it uses the body.
    movement.body = &On<Engine::CharacterController>("Player");
  }
};

TEST_F(DoorCollisionSwitchTest, the_door_passes_through_the_player_only_while_it_moves) {
  Build(R"({"type": "BoxCollider", "size": [0.1, 2, 2]}, )");
  auto& door = On<Game::Interaction::InteractableOpenClose>("Door");
  Engine::Collider& leaf = On<Engine::Collider>("Door");
  door.Interact({}).Forget();
  // No step lies between the request and this check: the collision is off from the call itself.
  EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(leaf, *movement.body));
  StepSeconds(0.6);
  EXPECT_TRUE(door.IsOpen());
  EXPECT_FALSE(Engine::Physics::GetIgnoreCollision(leaf, *movement.body));
}

TEST_F(DoorCollisionSwitchTest, a_door_without_a_collider_does_nothing) {
  // There is no collider to switch here, and that must not stop the door from opening.
  Build("");
  On<Game::Interaction::InteractableOpenClose>("Door").Interact({}).Forget();
  StepSeconds(0.6);
  EXPECT_TRUE(On<Game::Interaction::InteractableOpenClose>("Door").IsOpen());
}

}  // namespace
}  // namespace Orvalis::Testing
