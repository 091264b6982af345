/*
 * Gives an enemy different ways to react to a trap, each entered through FallIntoTrap: a fall
 * animation, a ragdoll push, a shock, a custom animation or nothing. The first three draw one
 * random duration and raise OnBeTrapped with it, each at a different point. Trappable and
 * TrappableRagdoll hand that duration to the EnemyHitter and hold their trapped flag while its
 * task runs. The components and services they look up may be missing, in which case that part of
 * the reaction is skipped.
 */
#include "ai/damage/TrapReactions.h"

#include <fmt/format.h>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/damage/EnemyHitter.h"
#include "ai/damage/IKillable.h"
#include "ai/damage/RagDollAbility.h"
#include "core/services/IAudioProvider.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/ragdoll/IBone.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Game::IA {

void Trappable::Inject(Engine::Resolver& resolver) { audioProvider = resolver.TryResolve<Audio::IAudioProvider>(); }

void Trappable::Set(EnemyHitter* hitter, std::string fallState, ClipList recoverClips, std::string random,
                    float minTime, float maxTime) {
  enemyHitter = hitter;
  fallIntoTrapAnimatorStateName = std::move(fallState);
  recoverFromTrapClips = std::move(recoverClips);
  randomVar = std::move(random);
  minTrapTime = minTime;
  maxTrapTime = maxTime;
}

void Trappable::Start() { animator = GetComponent<IEnemyAnimator>(); }

void Trappable::PlayFallSound() {
  // Without an audio provider the fall is simply silent.
  if (audioProvider) audioProvider->Play3DSoundAtTransform(soundName, &transform());
}

Engine::Task<> Trappable::FallIntoTrap(glm::vec3) {
  if (trapped) co_return;
  // Set before the first co_await, so another call arriving while the hit is pending returns at
  // once.
  trapped = true;
  std::shared_ptr<Engine::AnimationClip> recover;
  if (recoverFromTrapClips.empty()) {
    Engine::Debug::LogWarning(fmt::format("{}: 'recoverFromTrapClips' is empty; the enemy gets up without a clip", Name()));
  } else {
    // The draw has to stay below the list size, since it indexes the list directly: three clips
    // allow 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(recoverFromTrapClips.size()));
    // The animator receives the same index as the clip handed to the hitter, so both follow one
    // choice. A missing animator skips only the parameter.
    if (Engine::Animator* anim = animator ? animator->Animator() : nullptr)
      anim->SetFloat(randomVar, static_cast<float>(index));
    recover = recoverFromTrapClips[static_cast<size_t>(index)];
  }
  // Drawn once and shared, so listeners and the hitter work with the same duration.
  const float time = Engine::Random::Range(minTrapTime, maxTrapTime);
  OnBeTrapped.Raise(time);
  // With no hitter there is nothing to wait for, and trapped is cleared straight after the event.
  if (EnemyHitter* hitter = enemyHitter.Get()) {
    Engine::Task<> hit = hitter->GetDeadlyHit(fallIntoTrapAnimatorStateName, recover, false, time);
    co_await hit;
  }
  trapped = false;
}

void TrappableRagdoll::Start() {
  ragdoll = GetComponent<RagDollAbility>();
  trapped = false;
}

// Runs apart from FallIntoTrap so that trapped stays set for the whole hit, although FallIntoTrap
// itself returns earlier.
Engine::Task<> TrappableRagdoll::TrapStep(float time) {
  trapped = true;
  if (EnemyHitter* hitter = enemyHitter.Get()) {
    Engine::Task<> hit = hitter->GetDeadlyHit(true, time);
    co_await hit;
  }
  trapped = false;
}

Engine::Task<> TrappableRagdoll::FallIntoTrap(glm::vec3 trapPosition) {
  if (trapped) return Engine::Task<>::CompletedTask();
  // An enemy without an IKillable component counts as alive and still reacts.
  if (auto* killable = GetComponent<IKillable>(); killable && !killable->IsAlive())
    return Engine::Task<>::CompletedTask();
  const float time = Engine::Random::Range(minTrapTime, maxTrapTime);
  // Forget detaches the hit, so the push and the event below do not wait for it to end. The caller
  // gets a completed task and can follow the hit through Trapped.
  TrapStep(time).Forget();
  if (ragdoll) {
    // The blast centre lies half a unit from the trap along the enemy's forward direction: a trap
    // at (2, 0, 3) with forward (0, 0, 1) gives (2, 0, 3.5).
    const glm::vec3 centre = trapPosition + 0.5f * transform().Forward();
    for (Character::IBone* bone : ragdoll->Bones()) {
      Engine::Transform* at = bone->BoneTransform();
      auto* body = at ? at->gameObject().GetComponent<Engine::Rigidbody>() : nullptr;
      // Drawn anew for each bone, so the limbs get unequal pushes. Bones without a transform or a
      // rigidbody are passed over.
      const float strength = Engine::Random::Range(30.0f, 60.0f);
      if (body) body->AddExplosionForce(strength, centre, 5.0f, 3.0f, Engine::ForceMode::Impulse);
    }
  }
  OnBeTrapped.Raise(time);
  return Engine::Task<>::CompletedTask();
}

void TrappableElectrocute::Start() { electrocutable = GetComponent<Environment::IElectrocutable>(); }

Engine::Task<> TrappableElectrocute::FallIntoTrap(glm::vec3) {
  const float time = Engine::Random::Range(minTrapTime, maxTrapTime);
  // Without an IElectrocutable the event follows at once; otherwise it reports a duration that has
  // already been handed to the shock.
  if (electrocutable) {
    Engine::Task<> shock = electrocutable->Electrocute(time);
    co_await shock;
  }
  OnBeTrapped.Raise(time);
}

Engine::Task<> TrappableAnimReaction::FallIntoTrap(glm::vec3) {
  if (doingAnim) co_return;
  doingAnim = true;
  // Looked up on each call, as this class caches nothing in Start. When it is missing the flag is
  // cleared again, so a later trap can retry.
  IEnemyAnimator* animator = GetComponent<IEnemyAnimator>();
  if (!animator) {
    doingAnim = false;
    co_return;
  }
  // The flag stays set until the animation task ends; its bool result is not used.
  Engine::Task<bool> play = animator->StopAtTransformAndPlayCustomAnimation(&transform(), clips, true, 0.0f);
  co_await play;
  doingAnim = false;
}

// Only configuration is exposed here; run-time state such as trapped, animator and audioProvider
// stays out.
void Trappable::Reflect(Engine::TypeBuilder<Trappable>& t) {
  t.Field("fallIntoTrapAnimatorStateName", &Trappable::fallIntoTrapAnimatorStateName)
      .Field("recoverFromTrapClips", &Trappable::recoverFromTrapClips)
      .Field("randomVar", &Trappable::randomVar)
      .Field("minTrapTime", &Trappable::minTrapTime)
      .Field("maxTrapTime", &Trappable::maxTrapTime)
      .Field("soundName", &Trappable::soundName).Names(Engine::NameKind::SoundGroup)
      .Field("enemyHitter", &Trappable::enemyHitter);
}
void TrappableRagdoll::Reflect(Engine::TypeBuilder<TrappableRagdoll>& t) {
  t.Field("minTrapTime", &TrappableRagdoll::minTrapTime)
      .Field("maxTrapTime", &TrappableRagdoll::maxTrapTime)
      .Field("enemyHitter", &TrappableRagdoll::enemyHitter);
}
void TrappableElectrocute::Reflect(Engine::TypeBuilder<TrappableElectrocute>& t) {
  t.Field("minTrapTime", &TrappableElectrocute::minTrapTime).Field("maxTrapTime", &TrappableElectrocute::maxTrapTime);
}
void TrappableAnimReaction::Reflect(Engine::TypeBuilder<TrappableAnimReaction>& t) {
  t.Field("clips", &TrappableAnimReaction::clips);
}

BRASK_REGISTER_COMPONENT(Trappable);
BRASK_REGISTER_COMPONENT(TrappableRagdoll);
BRASK_REGISTER_COMPONENT(TrappableElectrocute);
BRASK_REGISTER_COMPONENT(TrappableAnimReaction);
// Registered like the others although it reflects no fields, so it can be attached as a component.
BRASK_REGISTER_COMPONENT(TrappableIgnore);

}  // namespace Orvalis::Game::IA
