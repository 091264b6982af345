/*
 * Turns the stored input into one controller move per LateUpdate, then chooses the walk or idle
 * animation from the vertical input and the velocity read after that move.
 */
#include "player/movement/PlayerMovementClimb.h"

#include <cmath>

#include "ai/zones/IZoneDetector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/body/IPlayerAnimator.h"

namespace Orvalis::Game::Player {

void PlayerMovementClimb::LateUpdate() {
  Engine::CharacterController* controller = characterController.Get();
  if (!controller || !move || !canMove) return;
  const float h = movementInput.Horizontal;
  const float v = movementInput.Vertical;
  const Engine::Transform* camera = cameraTransform.Get();
  // Without a camera the controller's own forward is used, so pushing forward then ignores the
  // view's pitch.
  const glm::vec3 forward = camera ? camera->Forward() : controller->transform().Forward();
  glm::vec3 d = h * controller->transform().Right() + v * forward;
  const float length = glm::length(d);
  // Only longer vectors are shortened: h = 1 and v = 1 on perpendicular axes give 1.41, cut to 1,
  // while 0.5 stays at half speed.
  if (length > 1.0f) d /= length;
  controller->Move(d * ClimbSpeed * Engine::Time::DeltaTime());
  if (!playerAnimator) return;
  if (std::abs(v) > 0.1f && controller->Velocity() != glm::vec3(0.0f)) playerAnimator->Walk(std::abs(v));
  else playerAnimator->Idle();
}

BRASK_REGISTER_COMPONENT(PlayerMovementClimb);

}  // namespace Orvalis::Game::Player
