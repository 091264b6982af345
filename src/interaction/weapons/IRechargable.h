#pragma once
// A rechargeable weapon on an item (the gun): refilled by pick-ups, stations and rewarded videos
// through the player's weapons recharger, and emptied into an ammunition box.
#include <cstdint>

namespace Engine {
class ObjectTemplate;
}

namespace Orvalis::Game::Interaction::Weapons {

class IRechargable {
 public:
  virtual ~IRechargable() = default;
  // Unloads the weapon at once.
  virtual void Empty() = 0;
  // Empty: as Recharge (its own amount); otherwise its bullets become its recharge amount.
  virtual void Recharge() = 0;
  // Raises the bullets to at least the amount.
  virtual void Recharge(std::int32_t amount) = 0;
  // As Recharge (amount); a weapon that fires copies of a template takes this one from now on.
  virtual void Recharge(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) = 0;
};

}  // namespace Orvalis::Game::Interaction::Weapons
