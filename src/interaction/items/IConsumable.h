#pragma once
// An item that is used up: the first Consume runs its consume responses, disables its interactable
// and, when asked, deactivates the object; later calls do nothing.
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IConsumable {
 public:
  virtual ~IConsumable() = default;
  virtual bool Consumed() const = 0;
  Engine::Event<> OnConsume;
  virtual void Consume(bool deleteObject) = 0;
};

}  // namespace Orvalis::Game::Interaction
