#pragma once
// A trap: it announces what it catches (nothing when it is forced) and the player walking in and
// out while it is armed.
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {
class ITrappable;
}

namespace Orvalis::Game::Interaction::Weapons {

class ITrap {
 public:
  virtual ~ITrap() = default;
  // The trapped, or null for a forced catch.
  Engine::Event<IA::ITrappable*> OnTrappableEnter;
  Engine::Event<> OnPlayerEnter;
  Engine::Event<> OnPlayerExit;
  // Catches nothing, armed or broken: the reactions run without a trapped.
  virtual void ForceTrap() = 0;
};

}  // namespace Orvalis::Game::Interaction::Weapons
