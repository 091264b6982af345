#pragma once
// An ammunition box: an amount of bullets shown as one graphic per bullet place.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Game::Interaction {

class IBulletsContainer {
 public:
  virtual ~IBulletsContainer() = default;
  virtual std::int32_t StartBulletsAmount() const = 0;
  virtual const std::vector<Engine::Ref<Engine::GameObject>>& BulletGraphics() const = 0;
  virtual std::int32_t BulletAmount() const = 0;
  // The box then holds exactly that amount: a deposit replaces what it held.
  virtual void Deposit(std::int32_t amount) = 0;
  // Gives every bullet held and leaves the box empty.
  virtual std::int32_t Withdraw() = 0;
};

}  // namespace Orvalis::Game::Interaction
