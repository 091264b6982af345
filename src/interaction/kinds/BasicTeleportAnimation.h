#pragma once
// The simplest scripted player animation: it prepares the player as every scripted animation does
// and ends at once, putting the player where they stand (usePlayerPosition) or at this
// component's own position and rotation, with the options' posture and controls.
#include "player/animations/PlayAnimation.h"

namespace Orvalis::Game::Interaction {

class BasicTeleportAnimation final : public Player::PlayAnimation {
 public:
  static void Reflect(Engine::TypeBuilder<BasicTeleportAnimation>& t);
  Engine::Task<> Play(Engine::CancellationToken token) override;
  void SetUsePlayerPosition(bool value) { usePlayerPosition = value; }

 private:
  bool usePlayerPosition = true;
};

}  // namespace Orvalis::Game::Interaction
