#pragma once
// A grid of squares, one list per row from the top, each row's squares from the left. When it
// starts it numbers its squares and passes on every square's check. A reset unchecks every square,
// raising each one's uncheck (never its enemy uncheck), then raises OnReset once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IBoard.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Puzzles {

class BoardSquare;

// One row of a board.
struct SquaresList {
  std::vector<Engine::Ref<BoardSquare>> Squares;

  static void Reflect(Engine::TypeBuilder<SquaresList>& t);
};

class Board final : public Engine::Component, public IBoard {
 public:
  std::vector<IBoardSquare*> GetAdjacentAccessibleSquares(const IBoardSquare& square) const override;
  void ResetBoard() override;

  static void Reflect(Engine::TypeBuilder<Board>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<SquaresList> boardSquares;  // authored
  Engine::Subscriptions squareChecks;
};

}  // namespace Orvalis::Game::Puzzles
