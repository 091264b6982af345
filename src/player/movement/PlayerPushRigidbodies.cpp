/*
 * Filters the controller's contacts down to non-kinematic bodies with a known tag and gives each a
 * shove on every reported contact.
 */
#include "player/movement/PlayerPushRigidbodies.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

void PlayerPushRigidbodies::OnControllerColliderHit(const Engine::ControllerColliderHit& hit) {
  Engine::Rigidbody* body = hit.rigidbody;
  if (!body || body->IsKinematic() || !hit.collider || !hit.controller) return;
  const Engine::GameObject& object = hit.collider->gameObject();
  float force = 0.0f;
  // The tag is read from the touched collider's object, not from the body's, so it must be set on
  // the object that carries the collider.
  if (object.CompareTag("Pushable")) force = pushForceObjects;
  else if (object.CompareTag("Chicken") || object.CompareTag("Body")) force = pushForceEnemies;
  else return;
  // The facing decides the direction, not the contact normal or the movement: backing into a crate
  // still pushes it the way the controller faces.
  const glm::vec3 forward = glm::normalize(hit.controller->transform().Forward());
  body->AddForceAtPosition(forward * force, hit.point, Engine::ForceMode::VelocityChange);
}

void PlayerPushRigidbodies::Reflect(Engine::TypeBuilder<PlayerPushRigidbodies>& t) {
  t.Field("pushForceObjects", &PlayerPushRigidbodies::pushForceObjects)
      .Field("pushForceEnemies", &PlayerPushRigidbodies::pushForceEnemies);
}

BRASK_REGISTER_COMPONENT(PlayerPushRigidbodies);

}  // namespace Orvalis::Game::Player
