#pragma once
// The patrol with its destinations taken from a fixed waypoint path instead of the zone graph; it
// neither counts destinations nor leaves its location.
#include "ai/behaviours/EnemyPatrolBehaviour.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::IA {

class WayPointsPathProvider;

class EnemyPatrolPathBehaviour final : public EnemyPatrolBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPatrolPathBehaviour>& t);
  ZoneWaypointData* GetNewDestination() override;
  void SetPathProvider(WayPointsPathProvider* value) { wpPathProvider = value; }

 private:
  Engine::Ref<WayPointsPathProvider> wpPathProvider;
};

}  // namespace Orvalis::Game::IA
