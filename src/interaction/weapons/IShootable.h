#pragma once
// Something that fires: the carried guns and the enemies' weapons. OnShoot is raised once per
// shot that went off, after its effect has started.
#include <cstdint>

#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction::Weapons {

class IShootable {
 public:
  virtual ~IShootable() = default;
  virtual std::int32_t Bullets() const = 0;
  virtual void SetBullets(std::int32_t value) = 0;
  virtual void Shoot() = 0;
  Engine::Event<> OnShoot;
};

}  // namespace Orvalis::Game::Interaction::Weapons
