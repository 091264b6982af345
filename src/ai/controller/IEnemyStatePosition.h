/*
 * Pairs a state with a transform behind an interface and gives a plain holder of both, whose
 * setters overwrite the values without check or notice.
 */
#pragma once
// Where and in which state an enemy (re)starts.
#include "ai/controller/State.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class IEnemyStatePosition {
 public:
  virtual ~IEnemyStatePosition() = default;
  // The enum is written IA::State because the method of the same name hides it inside the class.
  virtual IA::State State() const = 0;
  virtual void SetState(IA::State value) = 0;
  virtual Engine::Transform* BeginInTransform() const = 0;
  virtual void SetBeginInTransform(Engine::Transform* value) = 0;
};

class EnemyStatePosition final : public IEnemyStatePosition {
 public:
  EnemyStatePosition(IA::State state, Engine::Transform* beginInTransform)
      : state(state), beginInTransform(beginInTransform) {}

  IA::State State() const override { return state; }
  void SetState(IA::State value) override { state = value; }
  Engine::Transform* BeginInTransform() const override { return beginInTransform; }
  void SetBeginInTransform(Engine::Transform* value) override { beginInTransform = value; }

 private:
  IA::State state;
  // Not owned: the holder never deletes the transform nor keeps it alive.
  Engine::Transform* beginInTransform;
};

}  // namespace Orvalis::Game::IA
