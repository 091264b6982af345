/*
 * Holds the desired yaw and pitch and moves the camera toward them. Orbit changes that pair
 * through the limits in force, SetDesiredRotation and SetCameraLimits can overwrite it, and
 * UpdateMovement applies it gradually to the camera and at once to the body. Attaching and
 * following are delegated to the smooth follower. Input builds on the desired rotation and not on
 * the eased view, so no turn is lost while the camera lags behind.
 */
#include "player/camera/PlayerCameraMovement.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/camera/CameraParameters.h"
#include "player/followers/FollowRagdoll.h"
#include "player/followers/FollowTransformSmooth.h"
#include "player/followers/LookAtTransform.h"

namespace Orvalis::Game::Player {

namespace {
// The normalised linear blend of two rotations, the short way; complete at t >= 1.
glm::quat Lerp(glm::quat from, glm::quat to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // A quaternion and its negative are the same rotation. Flipping one when the dot product is
  // negative keeps the blend from going the long way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  const glm::quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                    from.z + (to.z - from.z) * t);
  // A straight blend of unit quaternions is shorter than one. After the flip its length stays at
  // about 0.7 or more, so the division is well defined.
  return glm::normalize(q);
}
}  // namespace

void PlayerCameraMovement::ForceRotation() {
  // Turns the camera only; the body takes the yaw at the next UpdateMovement.
  if (Engine::Transform* camera = cameraTransform.Get())
    camera->SetEulerAngles({desiredRotation.y, desiredRotation.x, 0.0f});
}

void PlayerCameraMovement::StartSmoothCamera() {
  // Reverses the switches made by PlayerCamera::StartRagDollCamera, except that the look-at
  // follower stays as it is.
  if (Engine::CharacterController* controller = characterController.Get()) controller->SetEnabled(true);
  if (auto* smooth = followSmooth.Get()) smooth->SetEnabled(true);
  if (auto* ragdoll = followRagdoll.Get()) ragdoll->SetEnabled(false);
}

void PlayerCameraMovement::LookAtTarget(Engine::Transform* target) {
  if (auto* look = lookAt.Get()) {
    look->SetTransformToFollow(target);
    look->SetEnabled(true);
  }
}

Engine::Task<> PlayerCameraMovement::AttachToTransform(Engine::Transform* transform, glm::vec3 offset,
                                                       float attachTime, Engine::CancellationToken token) {
  // With no smooth follower the caller gets a finished task, so awaiting it continues instead of
  // hanging. The two methods below do the same.
  if (auto* smooth = followSmooth.Get()) return smooth->AttachToTransform(transform, offset, attachTime, token);
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> PlayerCameraMovement::AttachToTransformAndCopy(Engine::Transform* transform, glm::vec3 offset,
                                                              float attachTime, Engine::CancellationToken token) {
  if (auto* smooth = followSmooth.Get())
    return smooth->AttachToTransformAndCopy(transform, offset, attachTime, token);
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> PlayerCameraMovement::SetTransformToFollow(Engine::Transform* transform, glm::vec3 offset,
                                                          float attachTime, Engine::CancellationToken token) {
  if (auto* smooth = followSmooth.Get()) return smooth->SetTransformToFollow(transform, offset, attachTime, token);
  return Engine::Task<>::CompletedTask();
}

void PlayerCameraMovement::UpdateMovement() {
  Engine::Transform* camera = cameraTransform.Get();
  if (!camera) return;
  const glm::quat target = Engine::Transform::EulerToQuat({desiredRotation.y, desiredRotation.x, 0.0f});
  // The share of the remaining turn grows with the frame time: about a third at 1/60 s, and all of
  // it from 0.05 s on, where Lerp clamps the factor to 1.
  camera->SetRotation(Lerp(camera->Rotation(), target, Engine::Time::DeltaTime() * 20.0f));
  // The body receives the yaw alone, so looking up or down never tilts it.
  if (Engine::CharacterController* controller = characterController.Get())
    controller->transform().SetEulerAngles({0.0f, desiredRotation.x, 0.0f});
}

void PlayerCameraMovement::SetCameraLimits(CameraParameters* parameters) {
  if (!parameters) {
    // The desired rotation is not clamped here; the walking limits first act on it at the next
    // Orbit.
    currentLimits = walkCameraParams;
    return;
  }
  currentLimits = parameters;
  // Centre ignores the limit flags. A yaw range of 30 to 90 and a pitch range of -20 to 40 give
  // (60, 10), which the camera then eases toward.
  desiredRotation = parameters->Centre();
}

void PlayerCameraMovement::Orbit(glm::vec2 delta) {
  // While no limits are set, look input has no effect.
  if (CameraParameters* limits = currentLimits.Get()) desiredRotation = limits->DoOrbit(desiredRotation, delta);
}

void PlayerCameraMovement::Reflect(Engine::TypeBuilder<PlayerCameraMovement>& t) {
  t.Field("followSmooth", &PlayerCameraMovement::followSmooth)
      .Field("desiredRotation", &PlayerCameraMovement::desiredRotation)
      .Field("followRagdoll", &PlayerCameraMovement::followRagdoll)
      .Field("lookAt", &PlayerCameraMovement::lookAt)
      .Field("cameraTransform", &PlayerCameraMovement::cameraTransform)
      .Field("characterController", &PlayerCameraMovement::characterController)
      .Field("walkCameraParams", &PlayerCameraMovement::walkCameraParams)
      .Field("currentLimits", &PlayerCameraMovement::currentLimits);
}

BRASK_REGISTER_COMPONENT(PlayerCameraMovement);

}  // namespace Orvalis::Game::Player
