#pragma once
// The starting situations of the lives: the first life's for every game, then the next of the
// current character's list at each later life. The spawn place and flags describe the current one.
namespace Engine {
class Transform;
}

namespace Orvalis::Game::Environment {

class IFirstPuzzleManager {
 public:
  virtual ~IFirstPuzzleManager() = default;
  // Null, standing and hidden until a situation has been shown.
  virtual Engine::Transform* PlayerPuzzleTransform() const = 0;
  virtual bool PuzzlePlayerBeginStandingUp() const = 0;
  virtual bool PlayerIsVisible() const = 0;
  virtual void ShowRandomPuzzle() = 0;
  virtual void ShowNextPuzzle() = 0;
  virtual void ShowTutorialPuzzle() = 0;
  // Raises the current situation's OnPuzzleShown.
  virtual void SetCurrentPuzzleShown() = 0;
};

}  // namespace Orvalis::Game::Environment
