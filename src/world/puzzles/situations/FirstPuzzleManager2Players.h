#pragma once
// The starting situations of a game played by two characters: a tutorial situation that every
// game begins with, then, at each later life, the next situation of the current character's list.
// The two lists advance independently and never wrap: a character whose list is used up starts
// again in its last situation, with a warning. Every show first hides every listed situation.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IFirstPuzzleManager.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPlayerSwapper;
}

namespace Orvalis::Game::Puzzles {

class FirstPuzzle;
class IPuzzle;

// One character's situations, in the order its lives take them. The manager picks an entry by its
// place in its list; PlayerID is not read.
struct PlayerFirstPuzzles {
  std::int32_t PlayerID = 0;
  std::vector<Engine::Ref<FirstPuzzle>> FirstPuzzles;

  static void Reflect(Engine::TypeBuilder<PlayerFirstPuzzles>& t);
};

class FirstPuzzleManager2Players final : public Engine::Component, public Environment::IFirstPuzzleManager {
 public:
  Engine::Transform* PlayerPuzzleTransform() const override;
  bool PuzzlePlayerBeginStandingUp() const override;
  bool PlayerIsVisible() const override;
  // Does nothing.
  void ShowRandomPuzzle() override {}
  void ShowNextPuzzle() override;
  // Neither counter changes.
  void ShowTutorialPuzzle() override;
  void SetCurrentPuzzleShown() override;

  std::int32_t NextPuzzleIndex(std::int32_t playerId) const { return playerId == 0 ? nNextPuzzleP0 : nNextPuzzleP1; }
  static void Reflect(Engine::TypeBuilder<FirstPuzzleManager2Players>& t);

 private:
  void HideAll();
  void MakeCurrent(IPuzzle* puzzle);

  // Authored fields.
  Engine::Ref<IPlayerSwapper> playerSwapper;
  Engine::Ref<FirstPuzzle> tutorialFirstPuzzle;
  std::vector<PlayerFirstPuzzles> playerPuzzles;

  Engine::Ref<IPuzzle> currentPuzzle;
  std::int32_t nNextPuzzleP0 = 0;
  std::int32_t nNextPuzzleP1 = 0;
};

}  // namespace Orvalis::Game::Puzzles
