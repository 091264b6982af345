#pragma once
// The player's body animator and scripted moves. "walkSpeed" follows the speed the movement modes
// report, damped, and snaps to 0 once idle and below 0.1; "climb" follows Climb and EndClimb.
// The scripted moves tween the controller's and the camera's transforms directly (through
// colliders); cancelling one stops it where it is and completes normally.
#include <vector>

#include <glm/glm.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/body/IPlayerAnimator.h"

namespace Engine {
class Animator;
class CharacterController;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game::Player {

class PlayerAnimator final : public Engine::Component, public IPlayerAnimator {
 public:
  Engine::Animator* animator() const override { return itemsGrabberAnimator.Get(); }
  void Walk(float walkSpeed) override { currentSpeed = walkSpeed; }
  void Idle() override { currentSpeed = 0.0f; }
  void Climb() override;
  void EndClimb() override;

  // 0.5 s per point: the controller moves there while it and the camera turn to its rotation.
  Engine::Task<> MoveByPath(std::vector<Engine::Transform*> path, Engine::CancellationToken token);
  Engine::Task<> MoveByAnimationCurve(glm::vec3 position, float duration, Engine::AnimationCurve curve,
                                      Engine::CancellationToken token);
  // The camera turns to face the position in 0.2 s.
  Engine::Task<> LookAt(glm::vec3 position, Engine::CancellationToken token);

  // The body animator.
  Engine::Animator* BodyAnimator() const { return bodyAnimator.Get(); }
  float CurrentSpeed() const { return currentSpeed; }

  static void Reflect(Engine::TypeBuilder<PlayerAnimator>& t);

 protected:
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::Transform> cameraTransform;                 // authored
  Engine::Ref<Engine::CharacterController> characterController;  // authored
  Engine::Ref<Engine::Animator> bodyAnimator;                     // authored as "animator"
  // The arms' animator, which carried items override.
  Engine::Ref<Engine::Animator> itemsGrabberAnimator;  // authored
  float currentSpeed = 0.0f;
};

}  // namespace Orvalis::Game::Player
