/*
 * Sets idle poses through animator parameters and halts enemies at a trigger. The random variant
 * subscribes to the walker's arrivals in Start and picks a new pose at each one; the plain setter
 * writes its value at start or on request. The trigger acts on the walker instead, through the
 * enemy's animator driver.
 */
#include "ai/animation/EnemyIdleAnimations.h"

#include <fmt/format.h>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/movement/EnemyWalkerNavigation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void EnemyIdleWithRandomAnimatorParameter::Start() {
  if (animationsCount <= 0)
    Engine::Debug::LogWarning(fmt::format("{}: 'animationsCount' is {}; the idle variant stays 0", Name(), animationsCount));
  // The handler captures this, so the subscription is kept in a member and ends with the
  // component.
  if (auto* walker = enemyWalker.Get()) reached = walker->OnWalkingDestinationReached.Add([this] { OnDestinationReached(); });
}

void EnemyIdleWithRandomAnimatorParameter::OnDestinationReached() {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  // The upper bound is exclusive: a count of 3 gives 0, 1 or 2, and a count of 1 gives 0. A count
  // of 0 or less skips the draw.
  const int variant = animationsCount > 0 ? Engine::Random::Range(0, animationsCount) : 0;
  a->SetFloat(parameterName, static_cast<float>(variant), 0.3f, 0.3f * Engine::Time::DeltaTime());
}

void SetAnimatorFloatParameter::SetFloat(float value) {
  if (auto* a = animator.Get()) a->SetFloat(parameterName, value);
}

void EnemyIdleOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // Parents are searched too, so a collider on a child of the enemy also counts.
  Engine::GameObject& entering = other.gameObject();
  // A chasing enemy must not be halted here. An enemy without the follow behaviour is treated as
  // not following and is stopped.
  if (auto* follow = entering.GetComponentInParent<IEnemyFollowPlayerBehaviour>(); follow && follow->FollowingPlayer())
    return;
  if (auto* animator = entering.GetComponentInParent<IEnemyAnimator>())
    if (IEnemyWalker* walker = animator->EnemyWalker()) walker->StopAbility();
}

void EnemyIdleWithRandomAnimatorParameter::Reflect(Engine::TypeBuilder<EnemyIdleWithRandomAnimatorParameter>& t) {
  t.Field("parameterName", &EnemyIdleWithRandomAnimatorParameter::parameterName)
      .Field("animationsCount", &EnemyIdleWithRandomAnimatorParameter::animationsCount)
      .Field("animator", &EnemyIdleWithRandomAnimatorParameter::animator)
      .Field("enemyWalker", &EnemyIdleWithRandomAnimatorParameter::enemyWalker);
}

void SetAnimatorFloatParameter::Reflect(Engine::TypeBuilder<SetAnimatorFloatParameter>& t) {
  t.Field("animator", &SetAnimatorFloatParameter::animator)
      .Field("parameterName", &SetAnimatorFloatParameter::parameterName)
      .Field("parameterValue", &SetAnimatorFloatParameter::parameterValue);
}

BRASK_REGISTER_COMPONENT(EnemyIdleWithRandomAnimatorParameter);
BRASK_REGISTER_COMPONENT(SetAnimatorFloatParameter);
BRASK_REGISTER_COMPONENT(EnemyIdleOnTriggerEnter);

}  // namespace Orvalis::Game::IA
