#pragma once
// The Patrol state: walks from waypoint to waypoint of the zone graph and idles a random time of
// game time (minIdleTime to maxIdleTime) at each. With canChangeZone it heads for an escape zone
// after patrolZonesCounterMax destinations, or after a noise from another location, and leaves the
// location there. A query that offers no waypoint announces nothing. A noise, the sight of the
// player or the end of the behaviour cuts an idle short; an idle pending when the enemy is
// destroyed ends without acting.
#include <glm/vec3.hpp>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyPatrolBehaviour.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class ILocationChanger;
class IZoneDetector;
class IZonesDataProvider;
class ZoneWaypointData;

class EnemyPatrolBehaviour : public EnemyBehaviour, public IEnemyPatrolBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPatrolBehaviour>& t);

  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override;
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnHearNoise(glm::vec3 position, Location location, Engine::CancellationToken token) override;

  // Null when the zone graph offers no waypoint.
  virtual ZoneWaypointData* GetNewDestination();
  bool Idling() const { return countdownIdle; }
  int PatrolZonesCounter() const { return patrolZonesCounter; }
  void SetCanChangeZone(bool value) { canChangeZone = value; }
  void SetIdleTimes(float min, float max) {
    minIdleTime = min;
    maxIdleTime = max;
  }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(IZonesDataProvider* provider) { zonesDataProvider = provider; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Task<> IdleWait();
  void CompleteIdle();
  void Announce(ZoneWaypointData* waypoint);
  void OnStartInNewLocation(Location location);
  glm::vec3 EnemyPosition() const;

  // Authored fields.
  bool canChangeZone = false;
  float minIdleTime = 2.0f;
  float maxIdleTime = 10.0f;
  int patrolZonesCounterMax = 7;

  IZonesDataProvider* zonesDataProvider = nullptr;  // injected
  IZoneDetector* zoneDetector = nullptr;
  ILocationChanger* locationChanger = nullptr;
  int patrolZonesCounter = 0;
  bool changingZone = false;
  bool forceNextPosition = false;
  glm::vec3 nextPositionForced{0.0f};
  Engine::TaskCompletionSource<bool> tcsIdle;
  bool idlePending = false;
  bool countdownIdle = false;
  float secondsIdle = 0.0f;
  bool ended = false;
  Engine::Subscription newLocation;
};

}  // namespace Orvalis::Game::IA
