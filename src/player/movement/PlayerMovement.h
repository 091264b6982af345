#pragma once
// Walking: the stored input moves the controller along its own forward and right axes at the
// posture speed plus the speed modifier (percent), never faster on a diagonal, while a constant
// fall of 9 u/s goes on; without input the player only falls. Nothing moves while CanMove is false.
#include "player/movement/PlayerMovementBase.h"

namespace Orvalis::Game::Player {

class PlayerMovement final : public PlayerMovementBase {
 public:
  static constexpr float gravity_factor = 9.0f;

  float SpeedModifierInForce() const { return speedModifierInForce; }
  static void Reflect(Engine::TypeBuilder<PlayerMovement>& t);

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace Orvalis::Game::Player
