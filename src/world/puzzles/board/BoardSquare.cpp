/*
 * Keeps a square's checked flag and announces changes to it through events. Listeners run after
 * the flag is written, so Checked() already gives them the new state.
 */
#include "world/puzzles/board/BoardSquare.h"

#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Puzzles {

glm::vec3 BoardSquare::SquarePositionToInteract() const {
  if (Engine::Transform* place = squareTransformToInteract.Get()) return place->Position();
  return transform().Position();
}

void BoardSquare::Check() {
  checked = true;
  OnCheck.Raise();
}

void BoardSquare::Uncheck() {
  checked = false;
  OnUncheck.Raise();
}

// Raises only OnEnemyUncheck, not OnUncheck, so listeners can tell an enemy's cleaning from a
// plain uncheck or a board reset.
void BoardSquare::EnemyUncheck() {
  checked = false;
  OnEnemyUncheck.Raise();
}

void BoardSquare::Reflect(Engine::TypeBuilder<BoardSquare>& t) {
  // The checked flag is reflected as a plain field, so setting it this way raises no OnCheck.
  t.Field("squareTransformToInteract", &BoardSquare::squareTransformToInteract)
      .Field("accessibleFromUp", &BoardSquare::accessibleFromUp)
      .Field("accessibleFromDown", &BoardSquare::accessibleFromDown)
      .Field("accessibleFromRight", &BoardSquare::accessibleFromRight)
      .Field("accessibleFromLeft", &BoardSquare::accessibleFromLeft)
      .Field("Checked", &BoardSquare::checked);
}
BRASK_REGISTER_COMPONENT(BoardSquare);

}  // namespace Orvalis::Game::Puzzles
