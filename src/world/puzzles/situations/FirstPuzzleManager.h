#pragma once
// The starting situations of a game played by one character: every situation on its object and
// its active descendants, found when it is created, walked in a cycle from the first. The random
// pick draws from a pool that loses the current situation at every pick and is refilled when
// empty; the cycle walks that same pool.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IFirstPuzzleManager.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Puzzles {

class IPuzzle;

class FirstPuzzleManager final : public Engine::Component, public Environment::IFirstPuzzleManager {
 public:
  Engine::Transform* PlayerPuzzleTransform() const override;
  bool PuzzlePlayerBeginStandingUp() const override;
  bool PlayerIsVisible() const override;
  void ShowRandomPuzzle() override;
  void ShowNextPuzzle() override;
  void ShowTutorialPuzzle() override;
  void SetCurrentPuzzleShown() override;

  static void Reflect(Engine::TypeBuilder<FirstPuzzleManager>&) {}

 protected:
  void Awake() override;

 private:
  void FindPuzzles();
  void HideAll();
  // False, with an error, when the pool is empty.
  bool ShowAt(size_t index);

  std::vector<Engine::Ref<IPuzzle>> puzzles;
  Engine::Ref<IPuzzle> currentPuzzle;
  std::int32_t nNextPuzzle = 0;
};

}  // namespace Orvalis::Game::Puzzles
