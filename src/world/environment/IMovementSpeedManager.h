#pragma once
// Sets a moving part's speed to the level its puzzle has reached.
namespace Orvalis::Game::Environment {

class IMovementSpeedManager {
 public:
  virtual ~IMovementSpeedManager() = default;
  virtual void SetToCurrentLevel() = 0;
  virtual void Restart() = 0;
};

}  // namespace Orvalis::Game::Environment
