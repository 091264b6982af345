/*
 * Numbers a grid of squares, answers which neighbours can be entered and resets the grid. Start
 * gives each square its row and column from its place in the lists, and the neighbour search
 * relies on those numbers, so it finds nothing sensible before Start. Checks on the squares are
 * forwarded as the board's own event.
 */
#include "world/puzzles/board/Board.h"

#include <cstdint>

#include "platform/reflection/Reflection.h"
#include "world/puzzles/board/BoardSquare.h"

namespace Orvalis::Game::Puzzles {
namespace {

// T is next to S (no diagonals) and may be entered from S's side.
bool Enterable(const IBoardSquare& from, const IBoardSquare& to) {
  const std::int32_t rows = to.Row() - from.Row();
  const std::int32_t columns = to.Column() - from.Column();
  // The square itself must be ruled out here: a difference of 0 and 0 would pass the adjacency
  // test below.
  if (rows == 0 && columns == 0) return false;
  const bool adjacent = (columns == 0 && rows >= -1 && rows <= 1) || (rows == 0 && columns >= -1 && columns <= 1);
  if (!adjacent) return false;
  // The side is seen from the target. Going from row 2 to row 1 gives rows = -1, so the target
  // lies above and is entered from below.
  if (rows < 0) return to.AccessibleFromDown();
  if (rows > 0) return to.AccessibleFromUp();
  if (columns < 0) return to.AccessibleFromRight();
  return to.AccessibleFromLeft();
}

}  // namespace

void SquaresList::Reflect(Engine::TypeBuilder<SquaresList>& t) { t.Field("Squares", &SquaresList::Squares); }

void Board::Start() {
  for (size_t r = 0; r < boardSquares.size(); ++r) {
    const auto& row = boardSquares[r].Squares;
    for (size_t c = 0; c < row.size(); ++c) {
      BoardSquare* square = row[c].Get();
      // An empty entry still uses up its column: in a row of square, gap, square, the last gets
      // column 2 and is not adjacent to the first.
      if (!square) continue;
      square->SetRow(static_cast<std::int32_t>(r));
      square->SetColumn(static_cast<std::int32_t>(c));
      squareChecks += square->OnCheck.Add([this] { OnSquareChecked.Raise(); });
    }
  }
}

void Board::OnDestroy() { squareChecks.Clear(); }

std::vector<IBoardSquare*> Board::GetAdjacentAccessibleSquares(const IBoardSquare& square) const {
  std::vector<IBoardSquare*> found;
  // Scanning row by row is what gives the result its promised order.
  for (const SquaresList& row : boardSquares)
    for (const auto& entry : row.Squares)
      if (BoardSquare* candidate = entry.Get(); candidate && Enterable(square, *candidate)) found.push_back(candidate);
  return found;
}

void Board::ResetBoard() {
  for (const SquaresList& row : boardSquares)
    for (const auto& entry : row.Squares)
      if (BoardSquare* square = entry.Get()) square->Uncheck();
  OnReset.Raise();
}

void Board::Reflect(Engine::TypeBuilder<Board>& t) { t.Field("boardSquares", &Board::boardSquares); }
BRASK_REGISTER_COMPONENT(Board);

}  // namespace Orvalis::Game::Puzzles
