/*
 * Switches on the referenced collider inside the win handler itself, without calling WaitDelay, so
 * the inherited `delaySeconds` has no effect on it.
 */
#include "flow/score/EnableColliderOnWinCondition.h"

#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void EnableColliderOnWinCondition::DoOnWinCondition() {
  // An empty reference makes the win do nothing here.
  if (auto* collider = colliderToEnable.Get()) collider->SetEnabled(true);
}

void EnableColliderOnWinCondition::Reflect(Engine::TypeBuilder<EnableColliderOnWinCondition>& t) {
  t.Base<OnWinCondition>().Field("colliderToEnable", &EnableColliderOnWinCondition::colliderToEnable);
}

BRASK_REGISTER_COMPONENT(EnableColliderOnWinCondition);

}  // namespace Orvalis::Game
