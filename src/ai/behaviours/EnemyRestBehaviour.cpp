/*
 * Puts resting enemies into their pose and brings them out of it on a noise. Both kinds share one
 * waking coroutine, which waits for the get-up and then asks the subclass through TurnsToward
 * whether the noise becomes a destination. The begins differ: the sleeper closes its eyes, while
 * the busy one opens them, starts walking and asks its manager for a destination.
 */
#include "ai/behaviours/EnemyRestBehaviour.h"

#include "ai/animation/IEnemyAnimator.h"
#include "ai/behaviours/NPCDestinationsManager.h"
#include "ai/movement/ILocationChanger.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Task<State> RestWakingBehaviour::DoOnHearNoise(glm::vec3 position, Location location,
                                                       Engine::CancellationToken token) {
  // Set for the length of the get-up, the flag stops a second noise from starting another one.
  if (wakingUp) co_return MyState();
  // Looked up before the wait, so the same answer can be returned even if the enemy is destroyed
  // while getting up; the remaining steps are then skipped.
  const State answer = GetNextState(IA::Transition::HearNoise);
  OnStopSleeping.Raise();
  wakingUp = true;
  if (enemyAnimator) {
    Engine::Task<> getUp = enemyAnimator->GetUp(token);
    co_await getUp;
    if (IsDestroyed()) co_return answer;
  }
  wakingUp = false;
  OnOpenEyes.Raise();
  if (TurnsToward(location)) OnTargetNewPositionFound.Raise(position);
  co_return answer;
}

void EnemyRestBehaviour::Awake() { locationChanger = GetComponent<ILocationChanger>(); }

bool EnemyRestBehaviour::TurnsToward(Location location) const {
  // Without a location changer the sleeper still wakes and opens its eyes, but no position is
  // raised.
  return locationChanger && locationChanger->Location() == location;
}

Engine::Task<> EnemyRestBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  OnStartSleeping.Raise();
  if (enemyAnimator) enemyAnimator->Sleep();
  OnCloseEyes.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> EnemyRestDoingStuffBehabiour::BeginBehaviour(IEnemyAnimator* animator,
                                                            Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  if (enemyAnimator) enemyAnimator->Sleep();
  OnOpenEyes.Raise();
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  if (auto* manager = destinationsManager.Get()) manager->GoToNextDestination();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<State> EnemyRestDoingStuffBehabiour::DoOnTargetReached(Engine::CancellationToken token) {
  // With no destination stored, nothing is raised and only the base answers.
  if (Engine::Transform* next = nextDestination.Get()) {
    OnTargetNewPositionFound.Raise(next->Position());
    OnOpenEyes.Raise();
  }
  return EnemyBehaviour::DoOnTargetReached(token);
}

void EnemyRestDoingStuffBehabiour::Reflect(Engine::TypeBuilder<EnemyRestDoingStuffBehabiour>& t) {
  t.Field("destinationsManager", &EnemyRestDoingStuffBehabiour::destinationsManager);
}

BRASK_REGISTER_COMPONENT(EnemyRestBehaviour);
BRASK_REGISTER_COMPONENT(EnemyRestDoingStuffBehabiour);

}  // namespace Orvalis::Game::IA
