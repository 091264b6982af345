#pragma once
// An item that is used up: the first Consume runs its consume responses, disables its interactable
// and, when asked, deactivates the object; later calls do nothing until it is made usable again.
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IConsumable {
 public:
  virtual ~IConsumable() = default;
  virtual bool Consumed() const = 0;
  // False makes a consumed item usable again.
  virtual void SetConsumed(bool value) = 0;
  Engine::Event<> OnConsume;
  virtual void Consume(bool deleteObject) = 0;
};

}  // namespace Orvalis::Game::Interaction
