#pragma once
// An enemy's life: it can die for good, or die for a while and come back. A temporary death
// completes once the enemy has been resurrected; a permanent one never brings it back by itself.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IKillable {
 public:
  virtual ~IKillable() = default;
  virtual bool IsAlive() const = 0;
  virtual void SetIsAlive(bool value) = 0;
  virtual bool CanBeKilled() const = 0;
  virtual void SetCanBeKilled(bool value) = 0;

  Engine::Event<> OnBeKilled;
  // The seconds the enemy stays down.
  Engine::Event<float> OnBeTemporarilyKilled;
  Engine::Event<> OnActiveRagdoll;
  Engine::Event<> OnBeResurrected;

  // Readies the enemy's life for a start with that start's token: alive and killable again.
  virtual void Init(Engine::CancellationToken token) = 0;
  // The temporary death: down for diedTime seconds of game time, then back.
  virtual Engine::Task<> Die(bool activeRagdoll, float diedTime) = 0;
  // The permanent death.
  virtual void Die(bool activeRagdoll) = 0;

  // Ends a pending temporary death of the enemy.
  virtual void CancelDie() { OnCancelDie.Raise(); }
  Engine::Event<> OnCancelDie;
};

}  // namespace Orvalis::Game::IA
