/*
 * Keeps the movement request as state for a mode's frame step to read later, while position,
 * height and step offset go to the controller at once, or nowhere when none is set.
 */
#include "player/movement/PlayerMovementBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "player/body/IPlayerAnimator.h"

namespace Orvalis::Game::Player {

void PlayerMovementBase::Start() { playerAnimator = GetComponent<IPlayerAnimator>(); }

void PlayerMovementBase::Move(Orvalis::Utils::BidimensionalInput input) {
  // A refused call leaves the earlier input in place, so that input applies again once moving is
  // allowed.
  if (!canMove) return;
  movementInput = input;
  move = true;
}

void PlayerMovementBase::StopMovement() {
  move = false;
  movementInput = {};
  // Requested here because the walking step returns before it reaches the animator when there is
  // no input.
  if (playerAnimator) playerAnimator->Idle();
}

void PlayerMovementBase::SetCharacterControllerPositionAndRotation(glm::vec3 position, glm::vec3 eulerAngles) {
  Engine::CharacterController* controller = characterController.Get();
  if (!controller) return;
  // Writes the transform instead of calling the controller's Move, so the player is placed there
  // rather than travelling.
  controller->transform().SetPositionAndRotation(position, Engine::Transform::EulerToQuat(eulerAngles));
}

void PlayerMovementBase::SetCharaterHeightAndStepOffset(float height, float stepOffset) {
  Engine::CharacterController* controller = characterController.Get();
  if (!controller) return;
  controller->SetHeight(height);
  controller->SetStepOffset(stepOffset);
}

}  // namespace Orvalis::Game::Player
