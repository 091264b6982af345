#pragma once
// Climbing: the stored input moves the controller at a fixed 2 u/s, sideways along its right axis
// and forward along the camera's view (looking up and pushing forward climbs), without falling and
// whatever the posture speed. Without input, or while CanMove is false, nothing moves.
#include "player/movement/PlayerMovementBase.h"

namespace Orvalis::Game::Player {

class PlayerMovementClimb final : public PlayerMovementBase {
 public:
  static constexpr float ClimbSpeed = 2.0f;
  static void Reflect(Engine::TypeBuilder<PlayerMovementClimb>& t);

 protected:
  void LateUpdate() override;
};

}  // namespace Orvalis::Game::Player
