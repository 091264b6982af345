#pragma once
// Something the player collects by touching it (coins). Collect reports the amount, deactivates
// the object when set to, and calls OnCollect of every IOnCollect on its object.
#include <string>

#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Interaction::Collectables {

class ICollectable {
 public:
  virtual ~ICollectable() = default;
  virtual const std::string& CollectableName() const = 0;
  virtual Engine::Transform& Transform() = 0;
  Engine::Event<int> OnCollect;
  virtual void Collect() = 0;
  virtual void SetAmount(int amount) = 0;
};

}  // namespace Orvalis::Game::Interaction::Collectables
