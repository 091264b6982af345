#pragma once
// Something a trap catches: an enemy's trap reaction, or a trap that falls into another trap.
// The trap starts FallIntoTrap with its blast point and does not await it.
#include <glm/glm.hpp>

#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class ITrappable {
 public:
  virtual ~ITrappable() = default;
  // The seconds the catch holds the enemy.
  Engine::Event<float> OnBeTrapped;
  virtual Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) = 0;
};

}  // namespace Orvalis::Game::IA
