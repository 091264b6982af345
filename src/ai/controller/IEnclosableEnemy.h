#pragma once
// An enemy that can be shut in and called to a position (no component of the enemies implements
// it; a start and a location change use it when present).
#include <glm/vec3.hpp>

namespace Orvalis::Game::IA {

class IEnclosableEnemy {
 public:
  virtual ~IEnclosableEnemy() = default;
  virtual void Enclose() = 0;
  virtual void CallToPosition(glm::vec3 position) = 0;
};

}  // namespace Orvalis::Game::IA
