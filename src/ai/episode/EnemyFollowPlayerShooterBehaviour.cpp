/*
 * Runs an enemy's shooting as a detached coroutine: a begin starts the loop, and a pass turns the
 * body, then waits for the shoot clips. The flag updatingPlayerPosition is shared by the loop, the
 * end handlers and FollowingPlayer(). Stopping is cooperative: the end handlers only clear that
 * flag, and the loop reads it between shots. Update runs beside the loop and feeds the timer that
 * decides whether the see-player reaction plays.
 */
#include "ai/episode/EnemyFollowPlayerShooterBehaviour.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/senses/ITarget.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::IA {

void EnemyFollowPlayerShooterBehaviour::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

void EnemyFollowPlayerShooterBehaviour::Update() {
  // The clamp makes the timer land exactly on the minimum, which is what lets ShootingLoop compare
  // the two floats with ==. With the default 10, 9.99 + 0.02 is stored as 10, not 10.01.
  if (lastTimeSeePlayerReaction < minTimeBetweenSeePlayerReactions)
    lastTimeSeePlayerReaction =
        std::min(minTimeBetweenSeePlayerReactions, lastTimeSeePlayerReaction + Engine::Time::DeltaTime());
}

Engine::Task<> EnemyFollowPlayerShooterBehaviour::BeginBehaviour(IEnemyAnimator* animator,
                                                                 Engine::CancellationToken token) {
  co_await EnemyBehaviour::BeginBehaviour(animator, token);
  // A begin during a running loop leaves that loop and its generation alone. The generation rises
  // only once the flag is down, when an old loop may still be waiting for its shot.
  if (updatingPlayerPosition) co_return;
  ShootingLoop(++loopGeneration, token).Forget();
  OnStartFollowingPlayer.Raise();
}

void EnemyFollowPlayerShooterBehaviour::SetBehaviourFinished() {
  updatingPlayerPosition = false;
  OnStopFollowingPlayer.Raise();
  OnEndBehaviour.Raise();
}

Engine::Task<State> EnemyFollowPlayerShooterBehaviour::DoOnEndState(Engine::CancellationToken) {
  updatingPlayerPosition = false;
  OnStopFollowingPlayer.Raise();
  co_return GetNextState(Transition::EndState);
}

Engine::Task<> EnemyFollowPlayerShooterBehaviour::ShootingLoop(unsigned generation, Engine::CancellationToken token) {
  if (updatingPlayerPosition) co_return;
  if (!PlayerCanMove()) {
    SetBehaviourFinished();
    co_return;
  }
  updatingPlayerPosition = true;
  if (lastTimeSeePlayerReaction == minTimeBetweenSeePlayerReactions && enemyAnimator) {
    OnSeePlayerReaction.Raise();
    co_await enemyAnimator->SeePlayerReaction(token);
  }
  // Reset on each start, reaction or not. With the default 10, starts at 0, 6 and 12 s play no
  // reaction, because the timer gets only to 6 in between.
  lastTimeSeePlayerReaction = 0.0f;
  co_await FaceTargetAndShoot(PlayerFeet());
  for (;;) {
    // A later begin owns the shooting now; this loop leaves quietly.
    if (generation != loopGeneration) co_return;
    if (!updatingPlayerPosition || !PlayerCanMove()) {
      SetBehaviourFinished();
      co_return;
    }
    if (enemyAnimator) enemyAnimator->StopWalking();
    co_await FaceTargetAndShoot(PlayerFeet());
  }
}

Engine::Task<> EnemyFollowPlayerShooterBehaviour::FaceTargetAndShoot(glm::vec3 target) {
  if (auto* agent = GetComponentInParent<Engine::NavMeshAgent>()) {
    Engine::Transform& body = agent->transform();
    const glm::vec3 from = body.Position();
    // Taking the body's own height keeps the turn horizontal; aiming at the real feet height would
    // tilt the enemy on uneven ground.
    const glm::vec3 level{target.x, from.y, target.z};
    // At distance 0 there is no direction to look in. PlayerFeet's fallback, this component's own
    // position, can lead here.
    if (glm::distance(level, from) > 0.0f) {
      Engine::TweenHandle turn = Engine::DOLookAt(body, level, 0.2f);
      co_await Utils::Extensions::DOTweenExtensions::DOAsync(turn);
    }
  }
  if (enemyAnimator) co_await enemyAnimator->StopAtTransformAndPlayCustomAnimation(&transform(), shootClips, false, 0.0f);
}

bool EnemyFollowPlayerShooterBehaviour::PlayerCanMove() const { return player && player->CanMove(); }

glm::vec3 EnemyFollowPlayerShooterBehaviour::PlayerFeet() const {
  ITarget* target = player ? player->TargetBehaviour() : nullptr;
  Engine::Transform* feet = target ? target->FeetPosition() : nullptr;
  return feet ? feet->Position() : transform().Position();
}

void EnemyFollowPlayerShooterBehaviour::Reflect(Engine::TypeBuilder<EnemyFollowPlayerShooterBehaviour>& t) {
  t.Field("minTimeBetweenSeePlayerReactions", &EnemyFollowPlayerShooterBehaviour::minTimeBetweenSeePlayerReactions)
      .Field("shootClips", &EnemyFollowPlayerShooterBehaviour::shootClips);
}

BRASK_REGISTER_COMPONENT(EnemyFollowPlayerShooterBehaviour);

}  // namespace Orvalis::Game::IA
