#pragma once
// An enemy that can be killed and brought back.
#include "platform/async/CancellationToken.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IKillable {
 public:
  virtual ~IKillable() = default;
  virtual bool IsAlive() const = 0;
  virtual void SetIsAlive(bool value) = 0;
  // Readies the enemy's life for a start with that start's token.
  virtual void Init(Engine::CancellationToken token) = 0;

  // Ends a pending temporary death of the enemy.
  virtual void CancelDie() { OnCancelDie.Raise(); }

  Engine::Event<> OnBeKilled;
  Engine::Event<> OnBeResurrected;
  Engine::Event<> OnCancelDie;
};

}  // namespace Orvalis::Game::IA
