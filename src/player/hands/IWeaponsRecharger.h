#pragma once
// Remembers the rechargeable weapon last taken into the hand, so pick-ups, stations and rewarded
// videos can recharge it, also after it has been dropped.
#include <cstdint>

namespace Engine {
class ObjectTemplate;
}
namespace Orvalis::Game::Interaction::Weapons {
class IRechargable;
}

namespace Orvalis::Game::Player {

class IWeaponsRecharger {
 public:
  virtual ~IWeaponsRecharger() = default;
  virtual Orvalis::Game::Interaction::Weapons::IRechargable* CurrentWeapon() const = 0;
  virtual void SetCurrentWeapon(Orvalis::Game::Interaction::Weapons::IRechargable* value) = 0;
  // Without a current weapon both only write an error to the developer log.
  virtual void RechargeCurrentWeapon(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) = 0;
  virtual void RechargeCurrentWeapon() = 0;
};

}  // namespace Orvalis::Game::Player
