#pragma once
// A square of a board laid out in the level. Its state is its checked flag alone; the board gives
// it its row and column when the board starts (0 and 0 for a square on no board).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IBoardSquare.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Puzzles {

class BoardSquare final : public Engine::Component, public IBoardSquare {
 public:
  std::int32_t Row() const override { return row; }
  void SetRow(std::int32_t value) override { row = value; }
  std::int32_t Column() const override { return column; }
  void SetColumn(std::int32_t value) override { column = value; }
  bool Checked() const override { return checked; }
  void SetChecked(bool value) { checked = value; }
  bool AccessibleFromUp() const override { return accessibleFromUp; }
  bool AccessibleFromDown() const override { return accessibleFromDown; }
  bool AccessibleFromRight() const override { return accessibleFromRight; }
  bool AccessibleFromLeft() const override { return accessibleFromLeft; }
  // The square's own position when no place to interact is given.
  glm::vec3 SquarePositionToInteract() const override;
  void Check() override;
  void Uncheck() override;
  void EnemyUncheck() override;
  void PreCheck() override { OnPreCheck.Raise(); }

  static void Reflect(Engine::TypeBuilder<BoardSquare>& t);

 private:
  // Authored fields.
  Engine::Ref<Engine::Transform> squareTransformToInteract;
  bool accessibleFromUp = true;
  bool accessibleFromDown = true;
  bool accessibleFromRight = true;
  bool accessibleFromLeft = true;

  bool checked = false;
  std::int32_t row = 0;
  std::int32_t column = 0;
};

}  // namespace Orvalis::Game::Puzzles
