#pragma once
// An enemy that traps can catch. The trap gives the point of its blast; each reaction decides
// whether the enemy goes down, and for how long (the seconds of OnBeTrapped).
#include <glm/vec3.hpp>

#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class ITrappable {
 public:
  virtual ~ITrappable() = default;
  Engine::Event<float> OnBeTrapped;
  virtual Engine::Task<> FallIntoTrap(glm::vec3 trapPosition) = 0;
};

}  // namespace Orvalis::Game::IA
