#pragma once
// An enemy that projectiles can hit. A hit while another runs does nothing.
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IHittableByProjectil {
 public:
  virtual ~IHittableByProjectil() = default;
  // From the start of a hit until the enemy is back.
  virtual bool IsHit() const = 0;
  // The seconds the hit holds the enemy.
  Engine::Event<float> OnHit;
  virtual Engine::Task<> Hit(float time) = 0;
  // For the component's own time.
  virtual Engine::Task<> Hit() = 0;
};

}  // namespace Orvalis::Game::IA
