/*
 * Performs the walking step once a frame, after the ordinary updates, from the input stored by the
 * base class, and picks the walk or idle animation from the outcome. The modifier in force starts
 * as the authored one and can be replaced while playing. The reflection shared with the climbing
 * mode is defined here too.
 */
#include "player/movement/PlayerMovement.h"
#include "player/movement/PlayerMovementClimb.h"

#include <cmath>

#include "ai/zones/IZoneDetector.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/body/IPlayerAnimator.h"

namespace Orvalis::Game::Player {

namespace {
// Shortens only what is longer than 1: (1, 0, 1) becomes about (0.71, 0, 0.71), while a
// half-pushed stick keeps its slower pace. A zero vector is never divided.
glm::vec3 ClampLength(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}
}  // namespace

void PlayerMovement::Start() {
  PlayerMovementBase::Start();
  speedModifierInForce = speedModifier;
}

void PlayerMovement::LateUpdate() {
  Engine::CharacterController* controller = characterController.Get();
  if (!controller || !canMove) return;
  const float dt = Engine::Time::DeltaTime();
  if (!move) {
    // The fall is a constant speed, not an acceleration: a frame of 0.02 s lowers the player by
    // 0.18.
    controller->Move({0.0f, -gravity_factor * dt, 0.0f});
    return;
  }
  const float h = movementInput.Horizontal;
  const float v = movementInput.Vertical;
  // With speed 4, a modifier of 25 gives 5 and one of -50 gives 2.
  const float s = speed + speed * speedModifierInForce / 100.0f;
  const Engine::Transform& body = controller->transform();
  const glm::vec3 d = ClampLength(v * body.Forward() + h * body.Right());
  // The y part of the direction is dropped, so a tilted body cannot add to or reduce the fall.
  const glm::vec3 velocity{s * d.x, -gravity_factor, s * d.z};
  controller->Move(velocity * dt);
  if (!playerAnimator) return;
  const bool horizontal = s * d.x != 0.0f || s * d.z != 0.0f;
  // Walking needs both a requested horizontal move and a controller that is really moving. The
  // strength is the sum of both axes, so 0.5 and -0.5 give 1.
  if (horizontal && controller->Velocity() != glm::vec3(0.0f)) playerAnimator->Walk(std::abs(h) + std::abs(v));
  else playerAnimator->Idle();
}

// The body of this template is visible only in this source file, which is why the climbing mode's
// Reflect stands here as well.
template <class T>
void PlayerMovementBase::ReflectBase(Engine::TypeBuilder<T>& t) {
  t.Field("characterController", &T::characterController)
      .Field("zoneDetector", &T::zoneDetector)
      .Field("cameraTransform", &T::cameraTransform)
      .Field("CanMove", &T::canMove)
      .Field("speed", &T::speed);
}

void PlayerMovement::Reflect(Engine::TypeBuilder<PlayerMovement>& t) {
  ReflectBase(t);
  t.Field("speedModifier", &PlayerMovement::speedModifier);
}

void PlayerMovementClimb::Reflect(Engine::TypeBuilder<PlayerMovementClimb>& t) { ReflectBase(t); }

BRASK_REGISTER_COMPONENT(PlayerMovement);

}  // namespace Orvalis::Game::Player
