/*
 * Chooses the starting place: a random waypoint of a walkable zone when that is asked for and
 * possible, otherwise the authored transform.
 */
#include "ai/controller/EnemyInitialStatePosition.h"

#include <algorithm>

#include "ai/zones/IAIZoneLimits.h"
#include "ai/zones/ZoneTrigger.h"
#include "ai/zones/ZoneWaypointData.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

Engine::Transform* EnemyInitialStatePosition::BeginInTransform() const {
  const IAIZoneLimits* limits = GetComponent<IAIZoneLimits>();
  if (!useRandomWaypoint || !limits) return beginInTransform.Get();
  const auto& zones = limits->WalkableZones();
  if (zones.empty()) return beginInTransform.Get();
  // The index holds only if Range leaves out its upper bound: 3 zones must give 0, 1 or 2.
  const auto draw = [&zones] { return zones[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(zones.size())))]; };
  // Tested up front because the redraw loop ends only on an available zone. With none available it
  // would run forever, so the first draw is kept instead.
  const bool anyAvailable =
      std::any_of(zones.begin(), zones.end(), [](const ZoneTrigger* z) { return z->AvailableAsStartPoint(); });
  ZoneTrigger* zone = draw();
  while (anyAvailable && !zone->AvailableAsStartPoint()) zone = draw();
  ZoneWaypointData* waypoint = zone->GetRandomWaypoint();
  return waypoint ? &waypoint->transform() : beginInTransform.Get();
}

void EnemyInitialStatePosition::Reflect(Engine::TypeBuilder<EnemyInitialStatePosition>& t) {
  t.Field("state", &EnemyInitialStatePosition::state)
      .Field("beginInTransform", &EnemyInitialStatePosition::beginInTransform)
      .Field("useRandomWaypoint", &EnemyInitialStatePosition::useRandomWaypoint);
}

BRASK_REGISTER_COMPONENT(EnemyInitialStatePosition);

}  // namespace Orvalis::Game::IA
