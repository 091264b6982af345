#pragma once
// The player as a target of enemies: while it is not visible, or while its mask level reaches an
// enemy's own, no enemy's sight or catch finds it. Enemies aim their sight ray at its collider,
// walk to its feet and measure the catch reach to its feet and its check position.
#include "platform/core/Event.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::IA {

class ITarget {
 public:
  virtual ~ITarget() = default;
  virtual bool IsVisible() const = 0;
  virtual void SetIsVisible(bool value) = 0;
  virtual int MaskedToEnemiesWithLevel() const = 0;
  virtual void SetMaskedToEnemiesWithLevel(int value) = 0;
  // Null when the level data names none.
  virtual Engine::Transform* CheckPosition() const = 0;
  virtual Engine::Transform* FeetPosition() const = 0;
  virtual Engine::Collider* Collider() const = 0;
  virtual Engine::Transform* Transform() const = 0;
};

}  // namespace Orvalis::Game::IA
