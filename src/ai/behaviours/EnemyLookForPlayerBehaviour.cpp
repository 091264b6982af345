/*
 * Turns the start of a search into one destination request and a walk, then leaves the answers to
 * the base behaviour. The begin passes the walker's current destination and the zone detector to
 * the zone data and raises the position of the place it gets back. The sight and arrival handlers
 * clear the looking flag before they delegate, while the noise handler leaves it set, so a search
 * redirected by a noise still counts as running.
 */
#include "ai/behaviours/EnemyLookForPlayerBehaviour.h"

#include "ai/animation/IEnemyAnimator.h"
#include "ai/movement/IEnemyWalker.h"
#include "ai/zones/IZoneDetector.h"
#include "ai/zones/IZonesDataProvider.h"
#include "ai/zones/ZoneWaypointData.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyLookForPlayerBehaviour::Inject(Engine::Resolver& resolver) {
  // May stay null; the begin checks for it and then skips the choice of a place.
  zonesDataProvider = resolver.TryResolve<IZonesDataProvider>();
}

void EnemyLookForPlayerBehaviour::Awake() { zoneDetector = GetComponent<IZoneDetector>(); }

Engine::Task<> EnemyLookForPlayerBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  OnOpenEyes.Raise();
  lookingForPlayer = true;
  IEnemyWalker* walker = enemyAnimator ? enemyAnimator->EnemyWalker() : nullptr;
  // If a piece is missing or the query returns null, no position is raised, yet the flag is
  // already set and the enemy still starts walking.
  if (walker && zonesDataProvider && zoneDetector)
    if (ZoneWaypointData* place = zonesDataProvider->GetDestinationToSearch(*zoneDetector, walker->Destination()))
      OnTargetNewPositionFound.Raise(place->Position());
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  return Engine::Task<>::CompletedTask();
}

Engine::Task<State> EnemyLookForPlayerBehaviour::DoOnSeePlayer(Engine::CancellationToken token) {
  lookingForPlayer = false;
  return EnemyBehaviour::DoOnSeePlayer(token);
}

Engine::Task<State> EnemyLookForPlayerBehaviour::DoOnHearNoise(glm::vec3 position, Location location,
                                                               Engine::CancellationToken token) {
  // The location goes only to the base call; the position is raised whatever it is, and the base's
  // task is returned unchanged.
  Engine::Task<State> answer = EnemyBehaviour::DoOnHearNoise(position, location, token);
  OnTargetNewPositionFound.Raise(position);
  return answer;
}

Engine::Task<State> EnemyLookForPlayerBehaviour::DoOnTargetReached(Engine::CancellationToken token) {
  lookingForPlayer = false;
  return EnemyBehaviour::DoOnTargetReached(token);
}

void EnemyLookForPlayerBehaviour::Reflect(Engine::TypeBuilder<EnemyLookForPlayerBehaviour>& t) {
  t.Field("IsAgressiveBehaviour", &EnemyLookForPlayerBehaviour::isAgressiveBehaviour);
}

BRASK_REGISTER_COMPONENT(EnemyLookForPlayerBehaviour);

}  // namespace Orvalis::Game::IA
