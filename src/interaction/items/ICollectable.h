#pragma once
// Something the player collects by touching it (coins). Collect reports the amount, deactivates
// the object when set to, and calls OnCollect of every IOnCollect on its object.
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction::Collectables {

class ICollectable {
 public:
  virtual ~ICollectable() = default;
  virtual void Collect() = 0;
  Engine::Event<int> OnCollect;
};

}  // namespace Orvalis::Game::Interaction::Collectables
