#pragma once
// An enemy that thrown items can hit.
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IHittableByItem {
 public:
  virtual ~IHittableByItem() = default;
  // At the start of the enemy's hit reaction.
  Engine::Event<> OnGetHitByItem;
};

}  // namespace Orvalis::Game::IA
