#pragma once
// A fixed waypoint path for a patrol. WayPointsPathProvider walks it back and forth (A, B, C, D,
// C, B, A, B, ...); CycleWayPointsPathProvider goes round (A, B, C, D, A, ...). An empty path
// gives no waypoint, a one-waypoint path always that one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class ZoneWaypointData;

class WayPointsPathProvider : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<WayPointsPathProvider>& t);
  virtual ZoneWaypointData* GetNextWayPoint();
  virtual void Reset();
  void SetPath(std::vector<ZoneWaypointData*> path);

 protected:
  ZoneWaypointData* At(int index) const;
  int Count() const { return static_cast<int>(waypointsPath.size()); }

 private:
  std::vector<Engine::Ref<ZoneWaypointData>> waypointsPath;
  int currentWayPoint = -1;
  bool goingBack = false;
};

class CycleWayPointsPathProvider final : public WayPointsPathProvider {
 public:
  static void Reflect(Engine::TypeBuilder<CycleWayPointsPathProvider>& t);
  ZoneWaypointData* GetNextWayPoint() override;
  void Reset() override { currentWayPoint = 0; }

 private:
  int currentWayPoint = 0;
};

}  // namespace Orvalis::Game::IA
