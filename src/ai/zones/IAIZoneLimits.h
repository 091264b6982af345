#pragma once
// The zones an enemy may walk in; an enemy without limits may walk in every zone.
#include <vector>

namespace Orvalis::Game::IA {

class ZoneTrigger;

class IAIZoneLimits {
 public:
  virtual ~IAIZoneLimits() = default;
  virtual const std::vector<ZoneTrigger*>& WalkableZones() const = 0;
};

}  // namespace Orvalis::Game::IA
