/*
 * Runs the patrol as a cycle: a destination is announced, the arrival handler leaves the location,
 * takes a forced position or idles, and then the next destination follows. The idle is a task
 * completion source that Update counts down and that CompleteIdle ends, early or on time. Two
 * flags carry decisions from one arrival to the next: changingZone marks a walk toward an escape
 * waypoint, and forceNextPosition keeps a noise's position until the enemy arrives there.
 */
#include "ai/behaviours/EnemyPatrolBehaviour.h"

#include <glm/geometric.hpp>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/movement/IEnemyWalker.h"
#include "ai/movement/ILocationChanger.h"
#include "ai/zones/IZoneDetector.h"
#include "ai/zones/IZonesDataProvider.h"
#include "ai/zones/ZoneTrigger.h"
#include "ai/zones/ZoneWaypointData.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyPatrolBehaviour::Inject(Engine::Resolver& resolver) {
  zonesDataProvider = resolver.TryResolve<IZonesDataProvider>();
}

void EnemyPatrolBehaviour::Awake() {
  myState = State::Patrol;
  zoneDetector = GetComponent<IZoneDetector>();
  locationChanger = GetComponent<ILocationChanger>();
  // The handler captures this, so the subscription must not outlive the component; it is kept in a
  // member.
  if (locationChanger)
    newLocation = locationChanger->OnStartInNewLocation.Add([this](Location l) { OnStartInNewLocation(l); });
}

glm::vec3 EnemyPatrolBehaviour::EnemyPosition() const {
  auto* walker = GetComponent<IEnemyWalker>();
  return walker ? walker->Position() : transform().Position();
}

void EnemyPatrolBehaviour::Announce(ZoneWaypointData* waypoint) {
  if (waypoint) OnTargetNewPositionFound.Raise(waypoint->Position());
}

// The counter moves only while canChangeZone is set, because the test short-circuits. With a
// maximum of 7 and a counter at 0, seven calls return patrol destinations and the eighth makes it
// 8 > 7 and asks for an escape waypoint. Later calls keep asking for one until the counter is
// reset. Without zone data or a detector, neither the counter nor changingZone changes.
ZoneWaypointData* EnemyPatrolBehaviour::GetNewDestination() {
  if (!zonesDataProvider || !zoneDetector) return nullptr;
  if (canChangeZone && ++patrolZonesCounter > patrolZonesCounterMax) {
    changingZone = true;
    return zonesDataProvider->GetWaypointToEscapeFromCurrentLocation(*zoneDetector);
  }
  changingZone = false;
  return zonesDataProvider->GetDestinationToPatrol(*zoneDetector, EnemyPosition());
}

Engine::Task<> EnemyPatrolBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  changingZone = false;
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  OnBeginPatrol.Raise();
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  OnOpenEyes.Raise();
  Announce(GetNewDestination());
  // Reset after the choice above, so the destination announced at the begin does not use up one of
  // the counted ones.
  patrolZonesCounter = 0;
  return Engine::Task<>::CompletedTask();
}

// Both flags are cleared before the result is set, so code resumed by it finds no idle pending.
// Further calls return at once, which lets every interruption call this without checking first.
void EnemyPatrolBehaviour::CompleteIdle() {
  if (!idlePending) return;
  idlePending = false;
  countdownIdle = false;
  tcsIdle.TrySetResult(true);
}

void EnemyPatrolBehaviour::SetBehaviourFinished() { CompleteIdle(); }

Engine::Task<> EnemyPatrolBehaviour::IdleWait() {
  OnReachPatrolWaypoint.Raise();
  if (enemyAnimator) enemyAnimator->StopWalking();
  // Each idle needs a fresh source, since a completed one cannot be awaited again for a new wait.
  // The time and flags are set before the await, because Update does nothing until both flags are
  // true.
  tcsIdle = Engine::TaskCompletionSource<bool>();
  secondsIdle = Engine::Random::Range(minIdleTime, maxIdleTime);
  countdownIdle = true;
  idlePending = true;
  Engine::Task<bool> wait = tcsIdle.Task();
  co_await wait;
}

void EnemyPatrolBehaviour::Update() {
  if (!idlePending || !countdownIdle) return;
  // The idle ends on the first update that finds no time left: 2 s at 0.5 s per frame reaches 0 on
  // the fourth update and completes on the fifth.
  if (secondsIdle > 0.0f) {
    secondsIdle -= Engine::Time::DeltaTime();
    return;
  }
  CompleteIdle();
}

void EnemyPatrolBehaviour::OnDestroy() {
  // The pending idle resumes once more and sees the patrol ended.
  ended = true;
  CompleteIdle();
}

// Stays suspended while the enemy leaves or idles, so the state answer arrives only after the next
// walk has started. After each wait it checks for destruction and, if so, returns without raising
// events or using the animator.
Engine::Task<State> EnemyPatrolBehaviour::DoOnTargetReached(Engine::CancellationToken token) {
  // Reaching a point outside the escape zone while changingZone is set does not leave the
  // location; it continues with the forced position or an idle like any other arrival.
  if (zonesDataProvider && zoneDetector && locationChanger && changingZone &&
      zonesDataProvider->IsInEscapeZone(*zoneDetector, EnemyPosition())) {
    if (enemyAnimator) enemyAnimator->StopWalking();
    Engine::Task<> leaving = locationChanger->LeaveLocation(token);
    co_await leaving;
    if (ended || IsDestroyed()) co_return GetNextState(IA::Transition::TargetReached);
    changingZone = false;
    patrolZonesCounter = 0;
  }
  // A forced position is used once and skips the idle, so the enemy goes straight on to the noise.
  if (forceNextPosition) {
    forceNextPosition = false;
    OnTargetNewPositionFound.Raise(nextPositionForced);
  } else {
    Engine::Task<> idle = IdleWait();
    co_await idle;
    if (ended || IsDestroyed()) co_return GetNextState(IA::Transition::TargetReached);
    Announce(GetNewDestination());
  }
  if (enemyAnimator) enemyAnimator->StartWalking();
  co_return GetNextState(IA::Transition::TargetReached);
}

Engine::Task<State> EnemyPatrolBehaviour::DoOnSeePlayer(Engine::CancellationToken token) {
  CompleteIdle();
  return EnemyBehaviour::DoOnSeePlayer(token);
}

Engine::Task<State> EnemyPatrolBehaviour::DoOnHearNoise(glm::vec3 position, Location location,
                                                        Engine::CancellationToken token) {
  // Ended before the noise position is raised, so an arrival handler that resumes on the spot
  // announces its ordinary waypoint first and the noise position replaces it. A noise from
  // SilentLocation also cuts the idle, but gives no new position.
  CompleteIdle();
  if (location != Location::SilentLocation) {
    OnPatrolHearNoise.Raise(glm::distance(position, EnemyPosition()));
    OnTargetNewPositionFound.Raise(position);
    // A noise from the enemy's own location cancels a zone change. Without a location changer,
    // every other noise takes the second branch.
    if (locationChanger && locationChanger->Location() == location) {
      changingZone = false;
    } else if (canChangeZone) {
      changingZone = true;
      if (locationChanger) locationChanger->ForceNextLocation(location);
      // The noise position was raised above, but an escape waypoint, if offered, is raised after
      // it and becomes the latest target. The stored position is announced again at the next
      // arrival, after the location has been left if that arrival is in the escape zone.
      forceNextPosition = true;
      nextPositionForced = position;
      if (zonesDataProvider && zoneDetector)
        Announce(zonesDataProvider->GetWaypointToEscapeFromCurrentLocation(*zoneDetector));
      if (enemyAnimator) enemyAnimator->StartWalking();
    }
  }
  return EnemyBehaviour::DoOnHearNoise(position, location, token);
}

// The order matters: the agent is warped and the zone forced before the patrol query, which reads
// both the detector and the enemy's position. The query bypasses GetNewDestination, so this
// destination is not counted. A null zone skips the warp but is still passed to ForceZone.
void EnemyPatrolBehaviour::OnStartInNewLocation(Location location) {
  if (!zonesDataProvider || !zoneDetector) return;
  ZoneTrigger* zone = zonesDataProvider->GetStartZoneForLocation(*zoneDetector, location);
  if (zone)
    if (ZoneWaypointData* start = zone->GetRandomWaypoint())
      if (auto* agent = GetComponent<Engine::NavMeshAgent>()) agent->Warp(start->Position());
  zoneDetector->ForceZone(zone);
  changingZone = false;
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  OnOpenEyes.Raise();
  Announce(zonesDataProvider->GetDestinationToPatrol(*zoneDetector, EnemyPosition()));
  patrolZonesCounter = 0;
}

void EnemyPatrolBehaviour::Reflect(Engine::TypeBuilder<EnemyPatrolBehaviour>& t) {
  // Without canChangeZone, patrolZonesCounterMax has no effect.
  t.Field("canChangeZone", &EnemyPatrolBehaviour::canChangeZone)
      .Field("minIdleTime", &EnemyPatrolBehaviour::minIdleTime)
      .Field("maxIdleTime", &EnemyPatrolBehaviour::maxIdleTime)
      .Field("patrolZonesCounterMax", &EnemyPatrolBehaviour::patrolZonesCounterMax);
}

BRASK_REGISTER_COMPONENT(EnemyPatrolBehaviour);

}  // namespace Orvalis::Game::IA
