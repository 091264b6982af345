/*
 * Hands out the waypoints of a stored path one call at a time, either back and forth or round in a
 * circle. The base class steps its index and then returns that waypoint; the cycling class returns
 * the current one and steps past it, on an index of its own. SetPath replaces the path without
 * touching either index.
 */
#include "ai/behaviours/WayPointsPathProvider.h"

#include "ai/zones/ZoneWaypointData.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void WayPointsPathProvider::SetPath(std::vector<ZoneWaypointData*> path) {
  waypointsPath.clear();
  for (ZoneWaypointData* waypoint : path) waypointsPath.emplace_back(waypoint);
}

ZoneWaypointData* WayPointsPathProvider::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return waypointsPath[static_cast<size_t>(index)].Get();
}

ZoneWaypointData* WayPointsPathProvider::GetNextWayPoint() {
  if (Count() == 0) return nullptr;
  // Stepping along a single waypoint would reach 0, turn round and then go to -1, where At gives
  // null.
  if (Count() == 1) return At(0);
  if (!goingBack) {
    ++currentWayPoint;
    if (currentWayPoint >= Count() - 1) goingBack = true;
  } else {
    --currentWayPoint;
    if (currentWayPoint <= 0) goingBack = false;
  }
  return At(currentWayPoint);
}

void WayPointsPathProvider::Reset() {
  currentWayPoint = -1;
  goingBack = false;
}

ZoneWaypointData* CycleWayPointsPathProvider::GetNextWayPoint() {
  if (Count() == 0) return nullptr;
  // A shorter path may have been set since the last call: index 3 with two waypoints restarts at
  // 0.
  if (currentWayPoint >= Count()) currentWayPoint = 0;
  ZoneWaypointData* waypoint = At(currentWayPoint);
  currentWayPoint = (currentWayPoint + 1) % Count();
  return waypoint;
}

void WayPointsPathProvider::Reflect(Engine::TypeBuilder<WayPointsPathProvider>& t) {
  t.Field("waypointsPath", &WayPointsPathProvider::waypointsPath);
}
void CycleWayPointsPathProvider::Reflect(Engine::TypeBuilder<CycleWayPointsPathProvider>& t) {
  t.Base<WayPointsPathProvider>();
}

BRASK_REGISTER_COMPONENT(WayPointsPathProvider);
BRASK_REGISTER_COMPONENT(CycleWayPointsPathProvider);

}  // namespace Orvalis::Game::IA
