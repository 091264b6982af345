#pragma once
// The player's camera: rotations, eye height, shakes, far clip plane, the ragdoll view after a hit,
// and the items camera that draws the carried item.
#include <glm/glm.hpp>

#include "player/camera/ICamera.h"

namespace Engine {
class Camera;
}

namespace Orvalis::Game::Player {

class IPlayerCamera : public ICamera {
 public:
  virtual Engine::Camera* Camera() const = 0;
  // World rotation angles in degrees, each in [0, 360).
  virtual glm::vec3 GetCameraRotation() const = 0;
  virtual void SetCameraRotation(glm::vec3 angles) = 0;
  // Moves the eye target that the camera follows, in its parent's local space.
  virtual void SetMainTargetPosition(glm::vec3 localPosition) = 0;
  virtual void StartRagDollCamera() = 0;
  virtual void ShakeCameraStrong() = 0;
  virtual void ShakeCameraSoft() = 0;
  // A write is ignored while there is no camera.
  virtual float CameraFarClipPlane() const = 0;
  virtual void SetCameraFarClipPlane(float value) = 0;
  virtual float DefaultFarClipPlane() const = 0;
  // Back to the plane of the current Darker option.
  virtual void RestoreFarClipPlane() = 0;
  // Called when a life begins: background and far clip plane for the Darker option.
  virtual void StartCamera() = 0;
  virtual void SetRenderItems(bool value) = 0;
  virtual void SetStunedTransform(bool standingUp) = 0;
};

}  // namespace Orvalis::Game::Player
