#pragma once
// An enemy that thrown items can hit: it goes down for a while and gets up again.
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IHittableByItem {
 public:
  virtual ~IHittableByItem() = default;
  // For the component's own stun time.
  virtual Engine::Task<> GetHitByItem() = 0;
  virtual Engine::Task<> GetHitByItem(float disableTime) = 0;
  // At the start of the enemy's hit reaction.
  Engine::Event<> OnGetHitByItem;
};

}  // namespace Orvalis::Game::IA
