#pragma once
// The board of squares that an enemy cleans; the minigame clears it when it ends unwon.
#include <vector>

#include "platform/core/Event.h"

namespace Orvalis::Game::Puzzles {

class IBoardSquare;

class IBoard {
 public:
  virtual ~IBoard() = default;
  // Whenever any square of the board is checked, again when it already was.
  Engine::Event<> OnSquareChecked;
  // Once, at the end of a reset.
  Engine::Event<> OnReset;
  // The board's squares next to the given one (no diagonals) that may be entered from it, in
  // board order: above, left, right, below.
  virtual std::vector<IBoardSquare*> GetAdjacentAccessibleSquares(const IBoardSquare& square) const = 0;
  // Unchecks every square of every row, raising each square's uncheck event.
  virtual void ResetBoard() = 0;
};

}  // namespace Orvalis::Game::Puzzles
