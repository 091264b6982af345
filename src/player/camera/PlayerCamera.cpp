/*
 * Directs the player's view by passing look input and attachment changes to the camera rig, and by
 * writing poses, shakes and clip planes straight to the engine objects. Look input only changes
 * the rig's desired rotation; the late pass then eases the camera toward it, and both stop while
 * looking is not allowed. Authored references are looked up at each use, and a missing one turns
 * the step that needs it into a no-op or a default value.
 */
#include "player/camera/PlayerCamera.h"

#include "core/data/ISettings.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "player/camera/PlayerCameraMovement.h"
#include "player/followers/FollowRagdoll.h"
#include "player/followers/FollowTransformSmooth.h"
#include "player/followers/LookAtTransform.h"

namespace Orvalis::Game::Player {

void PlayerCamera::Inject(Engine::Resolver& resolver) { settings = &resolver.Resolve<Data::ISettings>(); }

void PlayerCamera::Awake() { cameraMovement = playerCameraMovement.Get(); }

// Puts the authored rig back in place of a movement handed to SetCameraMovement before this point.
// A later replacement serves LateUpdate and SetMainTargetPosition, while Free, MoveCamera and
// StartRagDollCamera keep using the authored rig.
void PlayerCamera::Start() { cameraMovement = playerCameraMovement.Get(); }

void PlayerCamera::LateUpdate() {
  // Skipping the update also stops the body from turning, because the rig sets the body's yaw in
  // the same call.
  if (canLook && cameraMovement) cameraMovement->UpdateMovement();
}

void PlayerCamera::Free() {
  PlayerCameraMovement* rig = playerCameraMovement.Get();
  if (!rig) return;
  // The followers are released before the view is stored as the desired rotation. Without that
  // store, the next easing step would swing the camera back to the angles held before the
  // attachment.
  if (auto* look = rig->LookAt()) look->SetEnabled(false);
  if (auto* smooth = rig->FollowSmooth()) smooth->Disattach();
  const glm::vec3 angles = GetCameraRotation();
  // Euler angles carry the pitch in x and the yaw in y, the desired rotation the other way round.
  // Roll is dropped.
  rig->SetDesiredRotation({angles.y, angles.x});
}

void PlayerCamera::MoveCamera(Orvalis::Utils::BidimensionalInput input) {
  if (!canLook) return;
  // Orbit adds the pitch input and subtracts the yaw input. With both signs flipped here, positive
  // horizontal input raises the yaw, and positive vertical input lowers the pitch, which looks up
  // unless InvertY is set.
  if (PlayerCameraMovement* rig = playerCameraMovement.Get()) rig->Orbit({-input.Vertical, -input.Horizontal});
}

glm::vec3 PlayerCamera::GetCameraRotation() const {
  const Engine::Transform* camera = cameraTransform.Get();
  return camera ? camera->EulerAngles() : glm::vec3(0.0f);
}

void PlayerCamera::SetCameraRotation(glm::vec3 angles) {
  if (Engine::Transform* camera = cameraTransform.Get()) camera->SetEulerAngles(angles);
}

void PlayerCamera::SetMainTargetPosition(glm::vec3 localPosition) {
  if (!cameraMovement) return;
  if (auto* smooth = cameraMovement->FollowSmooth()) smooth->SetTransformToFollowPosition(localPosition);
}

void PlayerCamera::StartRagDollCamera() {
  if (Engine::CharacterController* controller = characterController.Get()) controller->SetEnabled(false);
  PlayerCameraMovement* rig = playerCameraMovement.Get();
  if (!rig) return;
  // The other two followers are switched off first, so that only the ragdoll follower carries the
  // camera. The rig's StartSmoothCamera turns the controller and the smooth follower back on.
  if (auto* look = rig->LookAt()) look->SetEnabled(false);
  if (auto* smooth = rig->FollowSmooth()) smooth->SetEnabled(false);
  if (auto* ragdoll = rig->FollowRagdoll()) {
    ragdoll->SetEnabled(true);
    ragdoll->StartCamera();
  }
}

void PlayerCamera::ShakeCameraStrong() {
  if (Engine::Transform* camera = cameraTransform.Get()) Engine::DOShakePosition(*camera, 0.5f, 0.3f, 10, 90.0f, false, true);
}

void PlayerCamera::ShakeCameraSoft() {
  // Differs from the strong shake only in 0.1 instead of 0.3.
  if (Engine::Transform* camera = cameraTransform.Get()) Engine::DOShakePosition(*camera, 0.5f, 0.1f, 10, 90.0f, false, true);
}

float PlayerCamera::CameraFarClipPlane() const {
  const Engine::Camera* camera = cam.Get();
  return camera ? camera->FarClipPlane() : defaultFarClipPlane;
}

void PlayerCamera::SetCameraFarClipPlane(float value) {
  if (Engine::Camera* camera = cam.Get()) camera->SetFarClipPlane(value);
}

void PlayerCamera::RestoreFarClipPlane() {
  // Missing settings count as Darker being off. With the default values the plane is 30 with the
  // option and 1000 without it.
  SetCameraFarClipPlane(settings && settings->Darker() ? darkerFarClipPlane : defaultFarClipPlane);
}

void PlayerCamera::StartCamera() {
  if (Engine::Camera* camera = cam.Get()) {
    // Both branches set the clear flags, since an earlier life may have left the camera in the
    // other mode.
    if (settings && settings->Darker()) {
      camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
      camera->SetBackgroundColor(darkerBackgroundColor);
    } else {
      camera->SetClearFlags(Engine::CameraClearFlags::Skybox);
    }
  }
  RestoreFarClipPlane();
}

void PlayerCamera::SetRenderItems(bool value) {
  if (Engine::Camera* camera = itemsCamera.Get()) camera->SetEnabled(value);
}

void PlayerCamera::SetStunedTransform(bool standingUp) {
  // Free stores the view as it is before the pose is applied, so later easing runs from the pose
  // toward that earlier view.
  Free();
  Engine::Transform* pose = standingUp ? stunedTransformStandUp.Get() : stunedTransformCrouch.Get();
  if (!pose) return;
  // Only the pose's local height goes to the eye target; x and z stay at zero. The camera itself
  // is then placed on the pose in world space at once.
  SetMainTargetPosition({0.0f, pose->LocalPosition().y, 0.0f});
  if (Engine::Transform* camera = cameraTransform.Get()) camera->SetPositionAndRotation(pose->Position(), pose->Rotation());
}

// canLook is the one field registered under a name that differs from its member, as CanLook.
void PlayerCamera::Reflect(Engine::TypeBuilder<PlayerCamera>& t) {
  t.Field("cameraTransform", &PlayerCamera::cameraTransform)
      .Field("characterController", &PlayerCamera::characterController)
      .Field("cam", &PlayerCamera::cam)
      .Field("itemsCamera", &PlayerCamera::itemsCamera)
      .Field("stunedTransformStandUp", &PlayerCamera::stunedTransformStandUp)
      .Field("stunedTransformCrouch", &PlayerCamera::stunedTransformCrouch)
      .Field("CanLook", &PlayerCamera::canLook)
      .Field("defaultFarClipPlane", &PlayerCamera::defaultFarClipPlane)
      .Field("darkerFarClipPlane", &PlayerCamera::darkerFarClipPlane)
      .Field("darkerBackgroundColor", &PlayerCamera::darkerBackgroundColor)
      .Field("playerCameraMovement", &PlayerCamera::playerCameraMovement);
}

BRASK_REGISTER_COMPONENT(PlayerCamera);

}  // namespace Orvalis::Game::Player
