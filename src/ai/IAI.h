#pragma once
// The controller of one enemy. Both starts complete once the behaviour has begun; the enemy keeps
// the token for all its later waits. Starting from an entry brings a dead enemy back to life.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::IA {

class IEnemyBehaviour;
class IEnemyStatePosition;

class IAI {
 public:
  virtual ~IAI() = default;
  // From the enemy's own starting state and transform.
  virtual Engine::Task<> StartAI(Engine::CancellationToken token) = 0;
  // At the entry's transform, in the entry's state. The entry is only read before the first
  // suspension.
  virtual Engine::Task<> StartAI(IEnemyStatePosition& statePosition, Engine::CancellationToken token) = 0;
  // Ends the behaviour, switches the senses off and stops every ability.
  virtual void StopAI() = 0;
  virtual IEnemyBehaviour* EnemyBehaviour() const = 0;
};

}  // namespace Orvalis::Game::IA
