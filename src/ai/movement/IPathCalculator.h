#pragma once
// Turns a target position into a path over the navigation mesh for the enemy's agent.
#include <glm/vec3.hpp>

#include "platform/navigation/NavMeshPath.h"

namespace Orvalis::Game::IA {

class IPathCalculator {
 public:
  virtual ~IPathCalculator() = default;
  // Always a path: empty when none could be made.
  virtual Engine::NavMeshPath CalculatePath(glm::vec3 target) = 0;
  virtual void Init() = 0;
};

}  // namespace Orvalis::Game::IA
