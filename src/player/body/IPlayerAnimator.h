#pragma once
// What the movement modes tell the player's body animator (walking speed, idle, climbing), and
// the arms' animator that carried items override.
namespace Engine {
class Animator;
}

namespace Orvalis::Game::Player {

class IPlayerAnimator {
 public:
  virtual ~IPlayerAnimator() = default;
  // The arms' animator, not the body's.
  virtual Engine::Animator* animator() const = 0;
  virtual void Walk(float walkSpeed) = 0;
  virtual void Idle() = 0;
  virtual void Climb() = 0;
  virtual void EndClimb() = 0;
};

}  // namespace Orvalis::Game::Player
