#pragma once
// One square of a board: checked from the level, cleaned by the board's enemy. Row indices grow
// downwards and column indices to the right; the accessibility flags tell from which side the
// square may be entered.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Event.h"

namespace Orvalis::Game::Puzzles {

class IBoardSquare {
 public:
  virtual ~IBoardSquare() = default;
  virtual std::int32_t Row() const = 0;
  virtual void SetRow(std::int32_t value) = 0;
  virtual std::int32_t Column() const = 0;
  virtual void SetColumn(std::int32_t value) = 0;
  virtual bool Checked() const = 0;
  virtual bool AccessibleFromUp() const = 0;
  virtual bool AccessibleFromDown() const = 0;
  virtual bool AccessibleFromRight() const = 0;
  virtual bool AccessibleFromLeft() const = 0;
  // Where a walker stands to act on the square.
  virtual glm::vec3 SquarePositionToInteract() const = 0;
  Engine::Event<> OnCheck;
  Engine::Event<> OnUncheck;
  Engine::Event<> OnEnemyUncheck;
  Engine::Event<> OnPreCheck;
  // Each sets the flag first (PreCheck leaves it), then raises its event, also when nothing changed.
  virtual void Check() = 0;
  virtual void Uncheck() = 0;
  virtual void EnemyUncheck() = 0;
  virtual void PreCheck() = 0;
};

}  // namespace Orvalis::Game::Puzzles
