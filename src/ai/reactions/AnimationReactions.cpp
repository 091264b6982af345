/*
 * Small components that answer an event of the enemy, its weapon or the player with an animation,
 * a dropped object or a particle effect. In Start they find the source of the event, often among
 * their parents, and keep the subscription in a member; the work is done later in the handler.
 * Where an optional source is missing, there is no subscription and the component stays idle.
 * PlayAnimatorOnInteract differs: it subscribes to nothing and acts when DoOnInteract is called.
 * The handlers share the helpers for random cross-fades, restarted effects and distance checks.
 */
#include "ai/reactions/AnimationReactions.h"

#include <glm/geometric.hpp>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/animation/IEnemyAnimator.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "ai/damage/EnemyTemporarilyDisabler.h"
#include "ai/reactions/RandomPick.h"
#include "ai/senses/IEnemyListenNoiseAbility.h"
#include "interaction/weapons/EnemyWeapon.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/effects/ParticleSystem.h"
#include "player/IPlayer.h"
#include "player/IPlayerMovement.h"

namespace Orvalis::Game::IA {

namespace {

// Stops a running system first, so that an event arriving during the effect starts it again.
void Restart(Engine::ParticleSystem* ps) {
  if (!ps) return;
  if (ps->IsPlaying()) ps->Stop();
  ps->Play();
}

// Measures from the component's own transform in all three dimensions, so height counts too. The
// limit is inclusive: with a reach of 5, a noise at exactly 5 m is heard.
bool NoiseInReach(const Engine::Component& self, glm::vec3 noise, float reach) {
  return glm::distance(noise, self.transform().Position()) <= reach;
}

// The player's body is less than 1.5 m from the place of the catch.
bool PlayerNear(Player::IPlayer& player, const Engine::Transform* at) {
  // A missing movement, body or place counts as not near. The limit is exclusive: 1.4 m is near,
  // 1.5 m is not.
  Player::IPlayerMovement* movement = player.PlayerMovement();
  Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
  return at && body && glm::distance(body->transform().Position(), at->Position()) < 1.5f;
}

}  // namespace

// Without an animator, or when the pick yields no name, the current animation simply goes on.
void CrossFadeToRandom(Engine::Component& self, Engine::Animator* animator, const std::vector<std::string>& names) {
  if (!animator) return;
  if (const std::string* name = PickRandom(self, names, "animationNames")) animator->CrossFade(*name, 0.2f);
}

// The animator is asked for at each event rather than stored. The handler uses enemyAnimator
// unchecked because it is subscribed only when one was found.
void PlayAnimationOnInteract::Start() {
  enemyAnimator = GetComponentInParent<IEnemyAnimator>();
  if (enemyAnimator)
    onStop = enemyAnimator->OnStopToInteract.Add(
        [this] { CrossFadeToRandom(*this, enemyAnimator->Animator(), animationNames); });
}

// Here the engine's animator is found once in Start; if there is none, CrossFadeToRandom does
// nothing.
void PlayAnimationOnSeePlayer::Start() {
  enemyAnimation = GetComponentInParent<IEnemyAnimator>();
  animator = GetComponentInParent<Engine::Animator>();
  if (enemyAnimation)
    onStop = enemyAnimation->OnStopWhenSeePlayer.Add([this] { CrossFadeToRandom(*this, animator, animationNames); });
}

// Works as PlayAnimationOnSeePlayer does, but for the event raised when the enemy stops walking.
void PlayAnimationOnStopWalking::Start() {
  enemyAnimation = GetComponentInParent<IEnemyAnimator>();
  animator = GetComponentInParent<Engine::Animator>();
  if (enemyAnimation)
    onStop = enemyAnimation->OnStopWalking.Add([this] { CrossFadeToRandom(*this, animator, animationNames); });
}

void PlayAnimationOnShoot::Start() {
  enemyAnimator = GetComponentInParent<IEnemyAnimator>();
  if (Interaction::Weapons::EnemyWeapon* weapon = enemyWeapon.Get())
    onShoot = weapon->OnShoot.Add([this] {
      // The subscription depends on the weapon alone, so the enemy's animator may still be missing
      // when a shot is fired.
      if (enemyAnimator) CrossFadeToRandom(*this, enemyAnimator->Animator(), animationNames);
    });
}

// Only the follow behaviour is required for the subscription; the animator and the agent are
// checked when the event comes.
void PlayAnimationOnStopFollowingPlayer::Start() {
  animator = GetComponentInParent<IEnemyAnimator>();
  auto* follow = GetComponentInParent<IEnemyFollowPlayerBehaviour>();
  if (!follow) return;
  onStop = follow->OnStopFollowingPlayer.Add([this] {
    auto* agent = GetComponentInParent<Engine::NavMeshAgent>();
    if (!animator || !agent) return;
    // The place to stop at is the agent's own transform, so the enemy plays the clips where it
    // stands. The handler does not wait for them to end.
    animator->StopAtTransformAndPlayCustomAnimation(&agent->transform(), animationClips, walkAfter, 0.0f).Forget();
  });
}

// The distance is checked at each noise, so it depends on where the enemy is at that moment. The
// location sent with the noise is ignored.
void EnemyDoAnimationOnHearNoise::Start() {
  animator = GetComponentInParent<IEnemyAnimator>();
  if (auto* hearing = GetComponentInParent<IEnemyListenNoiseAbility>())
    onNoise = hearing->OnHearNoise.Add([this](glm::vec3 noise, Location) {
      if (animator && NoiseInReach(*this, noise, distanceToDoAnimation))
        animator->PlayCustomAnimation(clips, true).Forget();
    });
}

void EnemyDropObjectOnHearNoise::SetObjectToDrop(Engine::GameObject* object, Engine::Rigidbody* body) {
  objectToDrop = object;
  objectToDropRigibody = body;
}

void EnemyDropObjectOnHearNoise::Start() {
  if (auto* hearing = GetComponentInParent<IEnemyListenNoiseAbility>())
    onNoise = hearing->OnHearNoise.Add([this](glm::vec3 noise, Location) {
      Engine::GameObject* dropped = objectToDrop.Get();
      // The reach is measured from this component, not from the object. An object that is gone or
      // inactive is left alone.
      if (!dropped || !dropped->ActiveInHierarchy() || !NoiseInReach(*this, noise, distanceToDoAnimation)) return;
      Engine::Rigidbody* body = objectToDropRigibody.Get();
      // A kinematic body ignores gravity and forces, so this has to be off for the object to fall.
      // Without a body the object is only detached.
      if (body) body->SetIsKinematic(false);
      // Detached so that it no longer moves with the enemy; `true` keeps its place in the world.
      dropped->transform().SetParent(nullptr, true);
      if (body) body->AddForce(glm::vec3(0.0f));
    });
}

void PlayAnimatorOnInteract::Start() {
  // An animator that is already set wins; the parents are searched only when there is none.
  if (!animator) animator = GetComponentInParent<Engine::Animator>();
}

// Completes once the cross-fade has been started, without waiting for the animation, so the token
// has nothing to cancel.
Engine::Task<> PlayAnimatorOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Engine::Animator* target = animator.Get()) target->CrossFade(animName, 0.2f);
  co_return;
}

// The player is required here, unlike the optional sources of the other components. Start uses the
// pointer unchecked, so injection has to come first.
void PlayParticleSystemOnStunPlayer::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

void PlayParticleSystemOnStunPlayer::Start() {
  onStun = player->OnPlayerStun.Add([this] {
    // The event tells of any stun of the player, so the distance to killTransform decides whether
    // this effect belongs to it. Both are read at the time of the event.
    if (PlayerNear(*player, killTransform.Get())) Restart(ps.Get());
  });
}

// Each attempt restarts the effect, with no check of the distance to the player.
void PlayParticleSystemOnTryCatchPlayer::Start() {
  if (EnemyAnimatorAbility* source = animator.Get())
    onTry = source->OnTryCatchPlayer.Add([this] { Restart(ps.Get()); });
}

// The disabler has to be set before Start, which subscribes to it once. The particle system is
// looked up at every event and can be exchanged later.
void PlayParticleSystemWhileTemporarilyDisable::Set(EnemyTemporarilyDisabler* source, Engine::ParticleSystem* system) {
  disabler = source;
  ps = system;
}

void PlayParticleSystemWhileTemporarilyDisable::Start() {
  if (EnemyTemporarilyDisabler* source = disabler.Get())
    onDisabled = source->OnTemporarilyDisabled.Add([this](bool disabled) {
      Engine::ParticleSystem* system = ps.Get();
      if (!system) return;
      // The effect lasts as long as the disabling: true starts it and false stops it, so it needs
      // no timer of its own.
      if (disabled)
        system->Play();
      else
        system->Stop();
    });
}

// These functions list the settings of each component by name. Whatever Start or Inject finds, and
// the subscriptions, are left out.
void PlayAnimationOnInteract::Reflect(Engine::TypeBuilder<PlayAnimationOnInteract>& t) {
  t.Field("animationNames", &PlayAnimationOnInteract::animationNames);
}
void PlayAnimationOnSeePlayer::Reflect(Engine::TypeBuilder<PlayAnimationOnSeePlayer>& t) {
  t.Field("animationNames", &PlayAnimationOnSeePlayer::animationNames);
}
void PlayAnimationOnStopWalking::Reflect(Engine::TypeBuilder<PlayAnimationOnStopWalking>& t) {
  t.Field("animationNames", &PlayAnimationOnStopWalking::animationNames);
}
void PlayAnimationOnShoot::Reflect(Engine::TypeBuilder<PlayAnimationOnShoot>& t) {
  t.Field("enemyWeapon", &PlayAnimationOnShoot::enemyWeapon)
      .Field("animationNames", &PlayAnimationOnShoot::animationNames);
}
void PlayAnimationOnStopFollowingPlayer::Reflect(Engine::TypeBuilder<PlayAnimationOnStopFollowingPlayer>& t) {
  t.Field("animationClips", &PlayAnimationOnStopFollowingPlayer::animationClips)
      .Field("walkAfter", &PlayAnimationOnStopFollowingPlayer::walkAfter);
}
void EnemyDoAnimationOnHearNoise::Reflect(Engine::TypeBuilder<EnemyDoAnimationOnHearNoise>& t) {
  t.Field("clips", &EnemyDoAnimationOnHearNoise::clips)
      .Field("distanceToDoAnimation", &EnemyDoAnimationOnHearNoise::distanceToDoAnimation);
}
// The string is the name reflection is given, so the spelling objectToDropRigibody is part of it
// and is separate from the member's own name.
void EnemyDropObjectOnHearNoise::Reflect(Engine::TypeBuilder<EnemyDropObjectOnHearNoise>& t) {
  t.Field("objectToDrop", &EnemyDropObjectOnHearNoise::objectToDrop)
      .Field("objectToDropRigibody", &EnemyDropObjectOnHearNoise::objectToDropRigibody)
      .Field("distanceToDoAnimation", &EnemyDropObjectOnHearNoise::distanceToDoAnimation);
}
void PlayAnimatorOnInteract::Reflect(Engine::TypeBuilder<PlayAnimatorOnInteract>& t) {
  t.Field("animName", &PlayAnimatorOnInteract::animName).Field("animator", &PlayAnimatorOnInteract::animator);
}
void PlayParticleSystemOnStunPlayer::Reflect(Engine::TypeBuilder<PlayParticleSystemOnStunPlayer>& t) {
  t.Field("ps", &PlayParticleSystemOnStunPlayer::ps).Field("killTransform", &PlayParticleSystemOnStunPlayer::killTransform);
}
void PlayParticleSystemOnTryCatchPlayer::Reflect(Engine::TypeBuilder<PlayParticleSystemOnTryCatchPlayer>& t) {
  t.Field("animator", &PlayParticleSystemOnTryCatchPlayer::animator).Field("ps", &PlayParticleSystemOnTryCatchPlayer::ps);
}
void PlayParticleSystemWhileTemporarilyDisable::Reflect(
    Engine::TypeBuilder<PlayParticleSystemWhileTemporarilyDisable>& t) {
  t.Field("disabler", &PlayParticleSystemWhileTemporarilyDisable::disabler)
      .Field("ps", &PlayParticleSystemWhileTemporarilyDisable::ps);
}

// Every component defined above has its own registration here.
BRASK_REGISTER_COMPONENT(PlayAnimationOnInteract);
BRASK_REGISTER_COMPONENT(PlayAnimationOnSeePlayer);
BRASK_REGISTER_COMPONENT(PlayAnimationOnStopWalking);
BRASK_REGISTER_COMPONENT(PlayAnimationOnShoot);
BRASK_REGISTER_COMPONENT(PlayAnimationOnStopFollowingPlayer);
BRASK_REGISTER_COMPONENT(EnemyDoAnimationOnHearNoise);
BRASK_REGISTER_COMPONENT(EnemyDropObjectOnHearNoise);
BRASK_REGISTER_COMPONENT(PlayAnimatorOnInteract);
BRASK_REGISTER_COMPONENT(PlayParticleSystemOnStunPlayer);
BRASK_REGISTER_COMPONENT(PlayParticleSystemOnTryCatchPlayer);
BRASK_REGISTER_COMPONENT(PlayParticleSystemWhileTemporarilyDisable);

}  // namespace Orvalis::Game::IA
