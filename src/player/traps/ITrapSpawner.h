#pragma once
// One character's trap stock: how many are left, the button's two icons, and the making of a
// trap (an injected copy of the stock's template, one fewer left).
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ui/widgets/Sprite.h"

namespace Orvalis::Game::Player {

class ITrapSpawner {
 public:
  virtual ~ITrapSpawner() = default;
  virtual std::int32_t TrapAmount() const = 0;
  virtual void SetTrapAmount(std::int32_t value) = 0;
  virtual const Engine::Sprite& UseTrapSprite() const = 0;
  virtual const Engine::Sprite& RechargeTrapsSprite() const = 0;
  virtual void PutTrap(glm::vec3 position, glm::quat rotation) = 0;
};

}  // namespace Orvalis::Game::Player
