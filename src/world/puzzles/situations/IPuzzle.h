#pragma once
// One starting situation of a life: where the player is spawned and how, and the changes it
// makes to the level when it is shown.
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Puzzles {

class IPuzzle {
 public:
  virtual ~IPuzzle() = default;
  virtual Engine::Transform* PlayerPuzzleTransform() const = 0;
  virtual bool BeginStandingUp() const = 0;
  virtual bool PlayerIsVisible() const = 0;
  // Raised by SetPuzzleShown, once the life in this situation is under way.
  Engine::Event<> OnPuzzleShown;
  virtual void ShowPuzzle() = 0;
  virtual void HidePuzzle() = 0;
  virtual void SetPuzzleShown() = 0;
};

}  // namespace Orvalis::Game::Puzzles
