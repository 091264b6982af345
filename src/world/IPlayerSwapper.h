#pragma once
// Which of the two characters the player plays now, and when that changes.
#include <cstdint>

#include "platform/core/Event.h"

namespace Orvalis::Game {

class IPlayerSwapper {
 public:
  virtual ~IPlayerSwapper() = default;
  // 0 or 1.
  virtual std::int32_t CurrentPlayerID() const = 0;
  // 0 or 1 is stored and raised, also when it does not change; any other value is ignored.
  virtual void SetCurrentPlayerID(std::int32_t value) = 0;
  // To 0 from 1, to 1 otherwise.
  virtual void Swap() = 0;
  // Raised whenever the id is set or swapped.
  Engine::Event<std::int32_t> OnSwapPlayer;
};

}  // namespace Orvalis::Game
