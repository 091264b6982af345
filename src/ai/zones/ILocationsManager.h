#pragma once
// The location of a world position: the first of the level's location areas (in list order) one
// of whose colliders' bounds contains it, and SilentLocation when none does.
#include <glm/vec3.hpp>

#include "core/services/Location.h"

namespace Orvalis::Game::IA {

class ILocationsManager {
 public:
  virtual ~ILocationsManager() = default;
  virtual Location GetLocationFromPosition(glm::vec3 position) = 0;
};

}  // namespace Orvalis::Game::IA
