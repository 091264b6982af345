#pragma once
// A level object that reacts to being shot (a target of a shooting puzzle, a board square).
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction::Weapons {

class IWeaponTarget {
 public:
  virtual ~IWeaponTarget() = default;
  Engine::Event<> OnGetShot;
  virtual void GetShot() = 0;
};

}  // namespace Orvalis::Game::Interaction::Weapons
