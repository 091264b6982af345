#pragma once
// A part of the level that moves at a speed the code locks and timers change or pause.
namespace Orvalis::Game::Environment {

class ISpeedProvider {
 public:
  virtual ~ISpeedProvider() = default;
  virtual float Speed() const = 0;
  virtual void AddSpeed(float value) = 0;
};

class IMovementController : public ISpeedProvider {
 public:
  virtual void SetSpeed(float value) = 0;
  virtual float InitialSpeed() const = 0;
  virtual void SetInitialSpeed(float value) = 0;
  virtual void PauseMovementForSeconds(float seconds) = 0;
};

}  // namespace Orvalis::Game::Environment
