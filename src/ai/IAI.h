#pragma once
// The controller of one enemy. Both starts complete once the behaviour has begun; the enemy keeps
// the token for all its later waits. Starting from an entry brings a dead enemy back to life.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyBehaviour;
class IEnemyStatePosition;
class ILocationTrigger;

class IAI {
 public:
  virtual ~IAI() = default;
  // The controller and the world position of its eyes, when a sighting is taken up.
  Engine::Event<IAI*, glm::vec3> OnPlayerSeen;
  virtual glm::vec3 Position() const = 0;
  // From the moment a sighting is taken up until the behaviour has answered it.
  virtual bool SeePlayer() const = 0;
  virtual IEnemyBehaviour* EnemyBehaviour() const = 0;
  // From the enemy's own starting state and transform.
  virtual Engine::Task<> StartAI(Engine::CancellationToken token) = 0;
  // At the entry's transform, in the entry's state. The entry is only read before the first
  // suspension.
  virtual Engine::Task<> StartAI(IEnemyStatePosition& statePosition, Engine::CancellationToken token) = 0;
  // Ends the behaviour, switches the senses off and stops every ability.
  virtual void StopAI() = 0;
  // Closes the eyes and begins the patrol again.
  virtual void GoBlind() = 0;
  // Forces the enemy's zone detector into that zone.
  virtual void SetZone(ILocationTrigger* zone) = 0;
};

}  // namespace Orvalis::Game::IA
