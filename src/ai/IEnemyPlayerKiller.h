#pragma once
// The enemy's kill of the player: its start (not raised by a dead enemy), then its end, once the
// attack has run and the player is dead.
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyPlayerKiller {
 public:
  virtual ~IEnemyPlayerKiller() = default;
  Engine::Event<> OnKillPlayerBegin;
  Engine::Event<> OnPlayerIsDead;
};

}  // namespace Orvalis::Game::IA
