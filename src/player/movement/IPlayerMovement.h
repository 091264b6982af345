#pragma once
// One movement mode of the player (walking or climbing) on its capsule controller; the player keeps
// one as current and the input side feeds it the movement stick.
#include <glm/glm.hpp>

#include "core/utils/BidimensionalInput.h"

namespace Engine {
class CharacterController;
}
namespace Orvalis::Game::IA {
class IZoneDetector;
}

namespace Orvalis::Game::Player {

class IPlayerMovement {
 public:
  virtual ~IPlayerMovement() = default;

  // Stores the input, applied every frame until StopMovement or the next Move; ignored while
  // CanMove is false.
  virtual void Move(Orvalis::Utils::BidimensionalInput input) = 0;
  virtual void StopMovement() = 0;
  virtual bool CanMove() const = 0;
  virtual void SetCanMove(bool value) = 0;
  // Units per second.
  virtual float Speed() const = 0;
  virtual void SetSpeed(float value) = 0;
  // Percent added to the walking speed.
  virtual void SetSpeedModifier(float percent) = 0;
  virtual Engine::CharacterController* CharacterController() const = 0;
  virtual Orvalis::Game::IA::IZoneDetector* ZoneDetector() const = 0;
  // Angles in degrees; applied at once.
  virtual void SetCharacterControllerPositionAndRotation(glm::vec3 position, glm::vec3 eulerAngles) = 0;
  virtual void SetCharaterHeightAndStepOffset(float height, float stepOffset) = 0;
};

}  // namespace Orvalis::Game::Player
