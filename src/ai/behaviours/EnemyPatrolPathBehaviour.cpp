/*
 * Feeds the inherited patrol cycle from a waypoint provider, leaving its begin, idle and arrival
 * steps as they are.
 */
#include "ai/behaviours/EnemyPatrolPathBehaviour.h"

#include "ai/behaviours/WayPointsPathProvider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

// Without a provider the result is null, and the inherited caller announces nothing.
ZoneWaypointData* EnemyPatrolPathBehaviour::GetNewDestination() {
  WayPointsPathProvider* provider = wpPathProvider.Get();
  return provider ? provider->GetNextWayPoint() : nullptr;
}

void EnemyPatrolPathBehaviour::Reflect(Engine::TypeBuilder<EnemyPatrolPathBehaviour>& t) {
  t.Base<EnemyPatrolBehaviour>().Field("wpPathProvider", &EnemyPatrolPathBehaviour::wpPathProvider);
}

BRASK_REGISTER_COMPONENT(EnemyPatrolPathBehaviour);

}  // namespace Orvalis::Game::IA
