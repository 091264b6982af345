/*
 * Feeds the body animator's parameters and moves the player along scripted tweens. Walk and Idle
 * only store a speed, which LateUpdate carries into the animator each frame, while climbing is
 * written straight away. The scripted moves build a tween or a sequence and await it through
 * DOAsync with the caller's token; they complete at once when the transform they need is absent.
 */
#include "player/body/PlayerAnimator.h"

#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::Player {

using Utils::Extensions::DOTweenExtensions;

void PlayerAnimator::LateUpdate() {
  Engine::Animator* body = bodyAnimator.Get();
  if (!body) return;
  // Damping only creeps towards its goal, so a small remainder is cut off here: when idle, 0.08
  // becomes 0 at once, while 0.5 goes on being damped below.
  if (currentSpeed == 0.0f && body->GetFloat("walkSpeed") < 0.1f) {
    body->SetFloat("walkSpeed", 0.0f);
    return;
  }
  // The step handed to the damping is ten times the frame time, so a frame of 0.02 s counts as 0.2
  // s against the damping time of 0.3 s.
  body->SetFloat("walkSpeed", currentSpeed, 0.3f, Engine::Time::DeltaTime() * 10.0f);
}

void PlayerAnimator::Climb() {
  Engine::Animator* body = bodyAnimator.Get();
  if (body && !body->GetBool("climb")) body->SetBool("climb", true);
}

void PlayerAnimator::EndClimb() {
  Engine::Animator* body = bodyAnimator.Get();
  if (body && body->GetBool("climb")) body->SetBool("climb", false);
}

Engine::Task<> PlayerAnimator::MoveByPath(std::vector<Engine::Transform*> path, Engine::CancellationToken token) {
  Engine::CharacterController* controller = characterController.Get();
  Engine::Transform* camera = cameraTransform.Get();
  if (path.empty() || !controller) co_return;
  auto sequence = Engine::Sequence::Create();
  for (Engine::Transform* point : path) {
    if (!point) continue;
    // Append starts a new leg after the previous one, and Join runs the turns alongside it. Three
    // points take 1.5 s; if one of them is null it is skipped and the path takes 1 s.
    sequence->Append(Engine::DOMove(controller->transform(), point->Position(), 0.5f));
    sequence->Join(Engine::DORotate(controller->transform(), point->EulerAngles(), 0.5f));
    if (camera) sequence->Join(Engine::DORotate(*camera, point->EulerAngles(), 0.5f));
  }
  Engine::TweenHandle handle = sequence;
  co_await DOTweenExtensions::DOAsync(handle, token);
}

Engine::Task<> PlayerAnimator::MoveByAnimationCurve(glm::vec3 position, float duration, Engine::AnimationCurve curve,
                                                    Engine::CancellationToken token) {
  Engine::CharacterController* controller = characterController.Get();
  if (!controller) co_return;
  auto move = Engine::DOMove(controller->transform(), position, duration);
  // The curve replaces the default easing and shapes the progress over the duration.
  move->SetEase(std::move(curve));
  Engine::TweenHandle handle = move;
  co_await DOTweenExtensions::DOAsync(handle, token);
}

Engine::Task<> PlayerAnimator::LookAt(glm::vec3 position, Engine::CancellationToken token) {
  Engine::Transform* camera = cameraTransform.Get();
  if (!camera) co_return;
  auto sequence = Engine::Sequence::Create();
  sequence->Append(Engine::DOLookAt(*camera, position, 0.2f));
  Engine::TweenHandle handle = sequence;
  co_await DOTweenExtensions::DOAsync(handle, token);
}

void PlayerAnimator::Reflect(Engine::TypeBuilder<PlayerAnimator>& t) {
  // The name "animator" is bound to the body animator, although the animator() method returns the
  // arms' one.
  t.Field("cameraTransform", &PlayerAnimator::cameraTransform)
      .Field("characterController", &PlayerAnimator::characterController)
      .Field("animator", &PlayerAnimator::bodyAnimator)
      .Field("itemsGrabberAnimator", &PlayerAnimator::itemsGrabberAnimator)
      .Field("currentSpeed", &PlayerAnimator::currentSpeed);
}

BRASK_REGISTER_COMPONENT(PlayerAnimator);

}  // namespace Orvalis::Game::Player
