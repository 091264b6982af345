/*
 * Sends an enemy to check a place and has it stand there before it answers. Both states share this
 * implementation and differ in the run and logs flags their constructors set. The destination
 * isn't stored here: BeginBehaviour only starts the movement, and DoOnHearNoise passes a new
 * position on through OnTargetNewPositionFound. The answers themselves still come from the base
 * class's transition table.
 */
#include "ai/behaviours/EnemyGoToCheckLocationBehaviour.h"

#include <fmt/format.h>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void CheckLocationBehaviour::Inject(Engine::Resolver& resolver) {
  timeAdapter = resolver.TryResolve<Utils::ITimeAdapter>();
}

Engine::Task<> CheckLocationBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  if (enemyAnimator) enemyAnimator->StartWalking(run);
  if (run) OnOpenEyes.Raise();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<State> CheckLocationBehaviour::DoOnHearNoise(glm::vec3 position, Location location,
                                                          Engine::CancellationToken token) {
  auto* detector = GetComponent<IZoneDetector>();
  ILocationTrigger* zone = detector ? detector->CurrentZone() : nullptr;
  // Only the new target depends on this match; the HearNoise row is answered either way. An alarm
  // comes through here too, by way of the base's DoOnAlarm.
  if (zone && zone->ZoneLocation() == location) {
    if (logs)
      Engine::Debug::Log(fmt::format(
          "BIEN el location del noise es el mismo, hacer busqueda de la posicion del ruido: ({:.2f}, {:.2f}, {:.2f})",
          position.x, position.y, position.z));
    OnTargetNewPositionFound.Raise(position);
  } else if (detector && logs) {
    Engine::Debug::Log("MAL el location del ruido no es el mismo, no hacer nueva busqueda y continuar a donde iba?");
  }
  return EnemyBehaviour::DoOnHearNoise(position, location, token);
}

Engine::Task<State> CheckLocationBehaviour::DoOnTargetReached(Engine::CancellationToken) {
  // Stops before the wait, so that the enemy stands through it instead of walking on. Without a
  // time adapter the answer follows at once.
  if (enemyAnimator) enemyAnimator->StopWalking();
  if (timeAdapter) {
    // Without a token: the stand cannot be cut short, so a destroyed enemy is checked after it.
    Engine::Task<> stand = timeAdapter->Delay(2000);
    co_await stand;
  }
  co_return GetNextState(IA::Transition::TargetReached);
}

void EnemyAggressiveGoToCheckLocationBehaviour::Reflect(
    Engine::TypeBuilder<EnemyAggressiveGoToCheckLocationBehaviour>& t) {
  t.Field("IsAgressiveBehaviour", &EnemyAggressiveGoToCheckLocationBehaviour::isAgressiveBehaviour);
}

// Only the two concrete states are registered, not the base they share.
BRASK_REGISTER_COMPONENT(EnemyGoToCheckLocationBehaviour);
BRASK_REGISTER_COMPONENT(EnemyAggressiveGoToCheckLocationBehaviour);

}  // namespace Orvalis::Game::IA
