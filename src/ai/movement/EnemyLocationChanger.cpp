/*
 * Decides where an enemy roams next and spreads the change along its chain of followers.
 * LeaveLocation waits for the follower, draws a location and hands it to ChangeLocation, which
 * raises the event for the followers before this enemy. The wait is settled through one completion
 * source, fed by the follower's own sight and arrival events.
 */
#include "ai/movement/EnemyLocationChanger.h"

#include <glm/geometric.hpp>

#include "ai/IAI.h"
#include "ai/controller/IEnclosableEnemy.h"
#include "ai/damage/IKillable.h"
#include "ai/movement/IEnemyWalker.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

namespace {
constexpr float FollowerArrival = 0.8f;
}

void EnemyLocationChanger::Inject(Engine::Resolver& resolver) { player = resolver.TryResolve<Player::IPlayer>(); }

void EnemyLocationChanger::SetFollower(EnemyLocationChanger* follower) { followerLocationChanger = follower; }

// A second call before the next draw replaces the first. The forced location is used even if it
// equals the current one.
void EnemyLocationChanger::ForceNextLocation(IA::Location location) {
  nextLocationForced = true;
  nextLocation = location;
}

void EnemyLocationChanger::ChangeLocation(IA::Location location) {
  // The call recurses through the followers, so the last in the chain announces first. The chain
  // must not loop back.
  if (auto* follower = followerLocationChanger.Get()) follower->ChangeLocation(location);
  OnStartInNewLocation.Raise(location);
  currentLocation = location;
}

IA::Location EnemyLocationChanger::NextLocation() {
  if (nextLocationForced) {
    nextLocationForced = false;
    return nextLocation;
  }
  // A player standing in no zone (none current, none left yet) has no location to prefer.
  const IZoneDetector* detector = player ? player->ZoneDetector() : nullptr;
  const ILocationTrigger* playerZone = detector ? detector->CurrentZone() : nullptr;
  if (playerZone) {
    const IA::Location playerLocation = playerZone->ZoneLocation();
    // The upper bound is exclusive, so the draw is 1 to 9 and a probability of 7 succeeds in 7 of
    // 9 cases.
    if (playerLocation != IA::Location::SilentLocation && playerLocation != currentLocation &&
        Engine::Random::Range(1, 10) <= probabilityGoWherePlayerIs)
      return playerLocation;
  }
  // Starting from the current location makes the loop draw at least once. It repeats until the
  // result, 1 to 5, differs from where the enemy is.
  IA::Location drawn = currentLocation;
  while (drawn == currentLocation) drawn = static_cast<IA::Location>(Engine::Random::Range(1, 6));
  return drawn;
}

Engine::Task<> EnemyLocationChanger::LeaveLocation(Engine::CancellationToken) {
  const bool go = co_await WaitForFollower();
  // A failed wait keeps the current location, and a forced one stays pending because NextLocation
  // has not run. The component may also have been destroyed during the await.
  if (!go || IsDestroyed()) co_return;
  const IA::Location next = NextLocation();
  // Set before the event is raised, so listeners that read Location() already see the new one.
  currentLocation = next;
  ChangeLocation(next);
}

Engine::Task<bool> EnemyLocationChanger::WaitForFollower() {
  EnemyLocationChanger* follower = followerLocationChanger.Get();
  auto* enclosable = follower ? follower->GetComponent<IEnclosableEnemy>() : nullptr;
  auto* killable = follower ? follower->GetComponent<IKillable>() : nullptr;
  // With no follower, a dead one or one that cannot be called, there is nothing to wait for.
  if (!enclosable || !killable || !killable->IsAlive()) co_return true;
  enclosable->CallToPosition(transform().Position());
  // A completion source settles once, so each wait needs a new one.
  tcs = Engine::TaskCompletionSource<bool>();
  Engine::Subscription seen, arrived;
  if (auto* ai = follower->GetComponent<IAI>())
    seen = ai->OnPlayerSeen.Add([this](IAI*, glm::vec3) { tcs.TrySetResult(false); });
  if (auto* walker = follower->GetComponent<IEnemyWalker>())
    arrived = walker->OnWalkingDestinationReached.Add([this, walker] {
      // Measured to where this enemy stands now. Arriving 0.5 away gives true, 1.0 away gives
      // false, and both end the wait. Arrival can be raised again on later frames, so only the
      // first result counts.
      tcs.TrySetResult(glm::distance(walker->Position(), transform().Position()) < FollowerArrival);
    });
  Engine::Task<bool> wait = tcs.Task();
  const bool result = co_await wait;
  co_return result;
}

void EnemyLocationChanger::Reflect(Engine::TypeBuilder<EnemyLocationChanger>& t) {
  t.Field("initialLocation", &EnemyLocationChanger::initialLocation)
      .Field("currentLocation", &EnemyLocationChanger::currentLocation)
      .Field("followerLocationChanger", &EnemyLocationChanger::followerLocationChanger)
      .Field("probabilityGoWherePlayerIs", &EnemyLocationChanger::probabilityGoWherePlayerIs);
}

BRASK_REGISTER_COMPONENT(EnemyLocationChanger);

}  // namespace Orvalis::Game::IA
