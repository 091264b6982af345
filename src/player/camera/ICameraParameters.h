#pragma once
// One set of look limits and the orbit step that turns look input into yaw and pitch.
#include <glm/glm.hpp>

namespace Orvalis::Game::Player {

class ICameraParameters {
 public:
  virtual ~ICameraParameters() = default;
  // From the present (yaw, pitch) and one frame's delta (pitch input, yaw input) to the new
  // (yaw, pitch), within the limits.
  virtual glm::vec2 DoOrbit(glm::vec2 yawPitch, glm::vec2 delta) const = 0;
};

}  // namespace Orvalis::Game::Player
