#pragma once
// The player's life as enemies, traps and reactions see it: alive, killed, caught, dead by accident,
// and whether an enemy may catch it now.
#include "platform/core/Event.h"

namespace Orvalis::Utils {

class ILiveDead {
 public:
  virtual ~ILiveDead() = default;

  // At the end of every spawn.
  Engine::Event<> OnLive;
  // On every write of false to Alive: a jump scare, and once when the player first starts.
  Engine::Event<> OnKilledByEnemy;
  Engine::Event<> OnCatched;
  Engine::Event<> OnDeadByAccident;

  // False until the first spawn completes, and while a scripted move or animation runs.
  virtual bool CanBeCatched() const = 0;
  virtual void SetCanBeCatched(bool value) = 0;
};

}  // namespace Orvalis::Utils
