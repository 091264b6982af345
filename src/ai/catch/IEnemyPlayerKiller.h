#pragma once
// The enemy's kill of the player: its start (not raised by a dead enemy), then its end, once the
// attack has run and the player is dead.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyAnimator;

class IEnemyPlayerKiller {
 public:
  virtual ~IEnemyPlayerKiller() = default;
  Engine::Event<> OnKillPlayerBegin;
  Engine::Event<> OnPlayerIsDead;
  // Plays the attack and kills the player; `eyes` is where the enemy looks from.
  virtual Engine::Task<> Kill(IEnemyAnimator* animator, glm::vec3 eyes, Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::IA
