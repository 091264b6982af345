#pragma once
// Switches the player between walking and climbing: the climb-area detector calls it on entering
// and leaving a climbing area, and solve-it steps end a climb before moving the player.
namespace Orvalis::Game::Player {

class IClimber {
 public:
  virtual ~IClimber() = default;
  virtual bool Climbing() const = 0;
  virtual void Climb() = 0;
  virtual void EndClimb() = 0;
};

}  // namespace Orvalis::Game::Player
