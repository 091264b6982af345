#pragma once
// An enemy that projectiles can hit.
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IHittableByProjectil {
 public:
  virtual ~IHittableByProjectil() = default;
  // While the hit's reaction runs.
  virtual bool IsHit() const = 0;
  // The seconds the hit holds the enemy.
  Engine::Event<float> OnHit;
  // A hit holding the enemy that many seconds; the other form uses the enemy's own time.
  virtual Engine::Task<> Hit(float time) = 0;
  virtual Engine::Task<> Hit() = 0;
};

}  // namespace Orvalis::Game::IA
