/*
 * Connects a reaction to its enemy's behaviour at start-up, forwarding each event to the virtual
 * operation that a subclass supplies.
 */
#include "ai/reactions/EnemyEventBases.h"

#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/behaviours/IEnemyPatrolBehaviour.h"
#include "platform/core/GameObject.h"

namespace Orvalis::Game::IA {

// A subclass that overrides Start must call this one, or its operation is never subscribed.
void OnFollowPlayer::Start() {
  followPlayerBehaviour = GetComponentInParent<IEnemyFollowPlayerBehaviour>();
  if (followPlayerBehaviour)
    onStartFollowing = followPlayerBehaviour->OnStartFollowingPlayer.Add([this] { DoOnFollowPlayer(); });
}

void OnReachPatrolPoint::Start() {
  patrolBehaviour = GetComponentInParent<IEnemyPatrolBehaviour>();
  if (patrolBehaviour)
    onReachWaypoint = patrolBehaviour->OnReachPatrolWaypoint.Add([this] { DoOnReachPatrolPoint(); });
}

}  // namespace Orvalis::Game::IA
