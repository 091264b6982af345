#pragma once
// The look side of a first-person camera: look permission, one frame of look input, and release
// from whatever the camera is attached to.
#include "core/utils/BidimensionalInput.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Player {

class IPlayerCameraMovement;

class ICamera {
 public:
  virtual ~ICamera() = default;
  virtual Engine::Transform* Transform() const = 0;
  // Releases any attachment and takes the present view as the desired rotation.
  virtual void Free() = 0;
  // Clears CanLook.
  virtual void StopCameraMovement() = 0;
  // While false the camera neither eases toward its desired rotation nor takes look input.
  virtual bool CanLook() const = 0;
  virtual void SetCanLook(bool value) = 0;
  virtual void MoveCamera(Orvalis::Utils::BidimensionalInput input) = 0;
  virtual IPlayerCameraMovement* CameraMovement() const = 0;
  virtual void SetCameraMovement(IPlayerCameraMovement* value) = 0;
};

}  // namespace Orvalis::Game::Player
