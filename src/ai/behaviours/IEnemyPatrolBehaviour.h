#pragma once
// The behaviour of the Patrol state: walks from waypoint to waypoint of the zone graph.
#include "ai/behaviours/IEnemyBehaviour.h"

namespace Orvalis::Game::IA {

class IEnemyPatrolBehaviour : public virtual IEnemyBehaviour {
 public:
  // The distance from the enemy to a noise it heard.
  Engine::Event<float> OnPatrolHearNoise;
  Engine::Event<> OnBeginPatrol;
  // The enemy starts idling at a reached waypoint.
  Engine::Event<> OnReachPatrolWaypoint;
};

}  // namespace Orvalis::Game::IA
