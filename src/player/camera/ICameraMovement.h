#pragma once
// The motion of a camera rig: the desired yaw and pitch it eases toward, and the return to smooth
// following after the camera was carried by something else.
#include <glm/glm.hpp>

namespace Orvalis::Game::Player {

class ICameraMovement {
 public:
  virtual ~ICameraMovement() = default;
  // x is the yaw, y the pitch (positive looks down), in degrees.
  virtual void SetDesiredRotation(glm::vec2 yawPitch) = 0;
  // Turns the camera to the desired rotation at once.
  virtual void ForceRotation() = 0;
  virtual void StartSmoothCamera() = 0;
};

}  // namespace Orvalis::Game::Player
