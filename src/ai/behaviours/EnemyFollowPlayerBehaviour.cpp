/*
 * Chases the player with a timed loop that runs beside the enemy's event answers. The loop in
 * StartFollowingPlayer publishes the target's feet, while DoOnSeePlayer and DoOnStopSeeingPlayer
 * only set playerLost and the countdown, which the loop reads after its next wait.
 * updatingPlayerPosition keeps the loop alive, and clearing it ends the loop at its next check.
 * Update separately ages the timer that decides whether a begin plays the sight reaction or runs
 * straight away.
 */
#include "ai/behaviours/EnemyFollowPlayerBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/senses/ITarget.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/Milliseconds.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void EnemyFollowPlayerBehaviour::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Player::IPlayer>(), resolver.TryResolve<Utils::ITimeAdapter>());
}

void EnemyFollowPlayerBehaviour::Inject(Player::IPlayer* player, Utils::ITimeAdapter* time) {
  // Without a player there is no target, and the loop then runs without announcing positions.
  target = player ? player->TargetBehaviour() : nullptr;
  timeAdapter = time;
}

void EnemyFollowPlayerBehaviour::Update() {
  // Clamping to the exact minimum is what lets BeginBehaviour compare with ==: with a minimum of
  // 10, a step of 0.02 from 9.99 stores 10, not 10.01. The timer starts at 0, so a chase begun
  // before the minimum has passed has no reaction.
  if (lastTimeSeePlayerReaction < minTimeBetweenSeePlayerReactions)
    lastTimeSeePlayerReaction =
        std::min(minTimeBetweenSeePlayerReactions, lastTimeSeePlayerReaction + Engine::Time::DeltaTime());
}

Engine::Task<> EnemyFollowPlayerBehaviour::BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) {
  EnemyBehaviour::BeginBehaviour(animator, token).Forget();  // completes at once
  StartFollowingPlayer(token).Forget();
  // Setting these after the loop has started is in time, because the loop reads them only after a
  // wait.
  playerLost = false;
  countdownToForgetPlayer = secondsToForgetPlayer;
  if (lastTimeSeePlayerReaction == minTimeBetweenSeePlayerReactions) {
    OnSeePlayerReaction.Raise();
    if (enemyAnimator) {
      try {
        Engine::Task<> reaction = enemyAnimator->SeePlayerReaction(token);
        co_await reaction;
      } catch (const Engine::OperationCanceled&) {
        // Leaves before the timer is reset, so a cancelled reaction stays due for the next begin,
        // and OnStartFollowingPlayer isn't raised.
        co_return;
      }
      if (IsDestroyed()) co_return;
    }
    lastTimeSeePlayerReaction = 0.0f;
  } else {
    GoToPlayer();
  }
  OnStartFollowingPlayer.Raise();
}

void EnemyFollowPlayerBehaviour::GoToPlayer() {
  if (enemyAnimator) enemyAnimator->StartWalking(true);
}

Engine::Task<> EnemyFollowPlayerBehaviour::StartFollowingPlayer(Engine::CancellationToken token) {
  // A loop of an earlier begin that is still waiting sees another generation and ends.
  const unsigned generation = ++loopGeneration;
  updatingPlayerPosition = true;
  const int interval = Utils::Milliseconds(secondsBetweenFollowingChecking);
  while (FollowingPlayer() && generation == loopGeneration) {
    auto* agent = GetComponent<Engine::NavMeshAgent>();
    // Sampled once per pass: a pass that starts on a link neither announces the feet nor, after
    // the wait, counts toward forgetting.
    const bool onLink = agent && agent->IsOnOffMeshLink();
    if (!onLink) {
      if (Engine::Transform* feet = target ? target->FeetPosition() : nullptr)
        OnTargetNewPositionFound.Raise(feet->Position());
    }
    if (!timeAdapter) co_return;
    try {
      Engine::Task<> wait = timeAdapter->Delay(interval, token);
      co_await wait;
    } catch (const Engine::OperationCanceled&) {
      co_return;
    }
    if (IsDestroyed() || generation != loopGeneration || !FollowingPlayer()) co_return;
    if (onLink) continue;
    if (playerLost) {
      // Counts passes rather than measured time: with 4.0 and 0.5, the eighth counted pass brings
      // it to 0 and ends the chase.
      countdownToForgetPlayer -= secondsBetweenFollowingChecking;
      if (countdownToForgetPlayer <= 0.0f) {
        // Cleared first, so handlers already see the chase as over. If one begins a new chase, the
        // generation has moved on and this loop still ends.
        updatingPlayerPosition = false;
        OnStopFollowingPlayer.Raise();
        OnEndBehaviour.Raise();
      }
    }
  }
}

void EnemyFollowPlayerBehaviour::StopFollowing() {
  updatingPlayerPosition = false;
  OnStopFollowingPlayer.Raise();
}

void EnemyFollowPlayerBehaviour::SetBehaviourFinished() {
  // Handlers still see FollowingPlayer() as true here, unlike in StopFollowing, which clears the
  // flag first.
  OnStopFollowingPlayer.Raise();
  updatingPlayerPosition = false;
}

Engine::Task<State> EnemyFollowPlayerBehaviour::DoOnTargetReached(Engine::CancellationToken token) {
  StopFollowing();
  return EnemyBehaviour::DoOnTargetReached(token);
}

Engine::Task<State> EnemyFollowPlayerBehaviour::DoOnSeePlayer(Engine::CancellationToken token) {
  playerLost = false;
  countdownToForgetPlayer = secondsToForgetPlayer;
  return EnemyBehaviour::DoOnSeePlayer(token);
}

Engine::Task<State> EnemyFollowPlayerBehaviour::DoOnStopSeeingPlayer(Engine::CancellationToken token) {
  playerLost = true;
  return EnemyBehaviour::DoOnStopSeeingPlayer(token);
}

Engine::Task<State> EnemyFollowPlayerBehaviour::DoOnEndState(Engine::CancellationToken token) {
  updatingPlayerPosition = false;
  playerLost = false;
  OnStopFollowingPlayer.Raise();
  countdownToForgetPlayer = secondsToForgetPlayer;
  return EnemyBehaviour::DoOnEndState(token);
}

void EnemyFollowPlayerBehaviour::Reflect(Engine::TypeBuilder<EnemyFollowPlayerBehaviour>& t) {
  t.Field("secondsBetweenFollowingChecking", &EnemyFollowPlayerBehaviour::secondsBetweenFollowingChecking)
      .Field("secondsToForgetPlayer", &EnemyFollowPlayerBehaviour::secondsToForgetPlayer)
      .Field("minTimeBetweenSeePlayerReactions", &EnemyFollowPlayerBehaviour::minTimeBetweenSeePlayerReactions)
      .Field("IsAgressiveBehaviour", &EnemyFollowPlayerBehaviour::isAgressiveBehaviour);
}

BRASK_REGISTER_COMPONENT(EnemyFollowPlayerBehaviour);

}  // namespace Orvalis::Game::IA
