#pragma once
// The board of squares that an enemy cleans; the minigame clears it when it ends unwon.
namespace Orvalis::Game::Puzzles {

class IBoard {
 public:
  virtual ~IBoard() = default;
  // Unchecks every square of every row, raising each square's uncheck event.
  virtual void ResetBoard() = 0;
};

}  // namespace Orvalis::Game::Puzzles
