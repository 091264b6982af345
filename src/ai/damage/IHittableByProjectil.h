#pragma once
// An enemy that projectiles can hit.
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IHittableByProjectil {
 public:
  virtual ~IHittableByProjectil() = default;
  // The seconds the hit holds the enemy.
  Engine::Event<float> OnHit;
};

}  // namespace Orvalis::Game::IA
