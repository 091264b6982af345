#pragma once
// Catches the player within reach. BeginAbility lets it catch again (never in Ghost mode).
#include "ai/controller/IAbility.h"
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class IEnemyPlayerCatcher : public virtual IAbility {
 public:
  // The transform where the catch is played.
  Engine::Event<Engine::Transform*> OnCatchPlayer;
  // Limits its clear-line test to the "Default" layer, so it no longer catches the player.
  virtual void DisableAbility() = 0;
};

}  // namespace Orvalis::Game::IA
