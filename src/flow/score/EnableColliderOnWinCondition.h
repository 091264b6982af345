#pragma once
// Enables `colliderToEnable` at once on a win.
#include "flow/score/OnWinCondition.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game {

class EnableColliderOnWinCondition final : public OnWinCondition {
 public:
  static void Reflect(Engine::TypeBuilder<EnableColliderOnWinCondition>& t);

 protected:
  void DoOnWinCondition() override;

 private:
  Engine::Ref<Engine::Collider> colliderToEnable;  // authored
};

}  // namespace Orvalis::Game
