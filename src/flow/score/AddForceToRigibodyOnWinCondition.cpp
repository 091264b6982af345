/*
 * Pushes an authored rigidbody once after a win, when the base class's delay is over.
 */
#include "flow/score/AddForceToRigibodyOnWinCondition.h"

#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void AddForceToRigibodyOnWinCondition::DoOnWinCondition() { Push().Forget(); }

Engine::Task<> AddForceToRigibodyOnWinCondition::Push() {
  co_await WaitDelay();
  // Fetched after the wait, because the body may have gone in the meantime.
  Engine::Rigidbody* body = rb.Get();
  if (!body) co_return;
  // Forces do not move a kinematic body, so it is made dynamic first and stays so.
  if (body->IsKinematic()) body->SetIsKinematic(false);
  body->AddForce(force, Engine::ForceMode::Force);
}

void AddForceToRigibodyOnWinCondition::Reflect(Engine::TypeBuilder<AddForceToRigibodyOnWinCondition>& t) {
  t.Base<OnWinCondition>()
      .Field("rb", &AddForceToRigibodyOnWinCondition::rb)
      .Field("force", &AddForceToRigibodyOnWinCondition::force);
}

BRASK_REGISTER_COMPONENT(AddForceToRigibodyOnWinCondition);

}  // namespace Orvalis::Game
