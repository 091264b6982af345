/*
 * Turns collisions, projectile hits and explosions into calls on the enemy's EnemyHitter, and
 * plays a sound for item hits. Item and projectile hits are coroutines that raise their event,
 * stop the catcher and await the hitter's reaction, with a flag set until it ends; for them a
 * missing hitter means that the event goes out but no reaction follows. The explosion is a plain
 * call without event or flag.
 */
#include "ai/damage/Hittables.h"

#include <glm/geometric.hpp>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/catch/IEnemyPlayerCatcher.h"
#include "ai/damage/EnemyHitter.h"
#include "ai/damage/KillableEnemy.h"
#include "core/services/IAudioProvider.h"
#include "interaction/items/IGrabbable.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

void HittableByItem::OnCollisionEnter(const Engine::Collision& collision) {
  // The speed must exceed 2: a relative velocity of (0, 2, 0) is ignored, while (2, 1, 0) with a
  // length of about 2.24 counts. Contacts during a running reaction are dropped, and the null test
  // has to precede the component lookup below.
  if (hitted || glm::length(collision.relativeVelocity) <= 2.0f || !collision.gameObject) return;
  if (!collision.gameObject->GetComponent<Interaction::IGrabbable>()) return;
  GetHitByItem(stunTime).Forget();
}

Engine::Task<> HittableByItem::GetHitByItem() { return GetHitByItem(stunTime); }

Engine::Task<> HittableByItem::GetHitByItem(float time) {
  OnGetHitByItem.Raise();
  hitted = true;
  // The catcher and the animator are looked up through the parents, so this component can sit on a
  // child object of the enemy.
  if (auto* catcher = GetComponentInParent<IEnemyPlayerCatcher>()) catcher->StopAbility();
  IEnemyAnimator* animator = GetComponentInParent<IEnemyAnimator>();
  EnemyHitter* hitter = enemyHitter.Get();
  if (animator && hitter) {
    Engine::Animator* anim = animator->Animator();
    // Without an Animator the pose is unknown and the plain hit is used. Both branches hold the
    // enemy for the same time.
    if (anim && (anim->GetBool("crouch") || anim->GetBool("climb"))) {
      Engine::Task<> hit = hitter->GetDeadlyHit(true, time);
      co_await hit;
    } else {
      Engine::Task<> hit = hitter->GetHit(animatorParameterToActive, false, time);
      co_await hit;
    }
  }
  hitted = false;
}

Engine::Task<> HittableByProjectil::Hit(float time) {
  // Tested before the event, so a projectile that arrives during a reaction raises nothing and its
  // task completes at once.
  if (isHit) co_return;
  OnHit.Raise(time);
  isHit = true;
  if (auto* catcher = GetComponent<IEnemyPlayerCatcher>()) catcher->StopAbility();
  if (EnemyHitter* hitter = enemyHitter.Get()) {
    Engine::Task<> hit = hitter->GetDeadlyHit(true, time);
    co_await hit;
  }
  isHit = false;
}

void HittableByExplosion::HitByExplosion() {
  if (EnemyHitter* hitter = enemyHitter.Get()) hitter->HitExplode();
}

void PlaySoundOnGetHitByItem::Inject(Engine::Resolver& resolver) {
  audioProvider = resolver.TryResolve<Audio::IAudioProvider>();
}

// The hit source is read once here, so it must be set before Start; the life is looked up anew at
// each hit. GetHitByItem raises its event before it calls the hitter, so a hit that lays the enemy
// down still finds it alive and is heard.
void PlaySoundOnGetHitByItem::Start() {
  HittableByItem* source = hittable.Get();
  if (!source) return;
  hit = source->OnGetHitByItem.Add([this] {
    KillableEnemy* life = killable.Get();
    if (audioProvider && life && life->IsAlive()) audioProvider->Play3DSoundAtTransform(audioName, &transform());
  });
}

void HittableByItem::Reflect(Engine::TypeBuilder<HittableByItem>& t) {
  t.Field("animatorParameterToActive", &HittableByItem::animatorParameterToActive)
      .Field("stunTime", &HittableByItem::stunTime)
      .Field("enemyHitter", &HittableByItem::enemyHitter);
}
void HittableByProjectil::Reflect(Engine::TypeBuilder<HittableByProjectil>& t) {
  t.Field("diedTime", &HittableByProjectil::diedTime).Field("enemyHitter", &HittableByProjectil::enemyHitter);
}
void HittableByExplosion::Reflect(Engine::TypeBuilder<HittableByExplosion>& t) {
  t.Field("enemyHitter", &HittableByExplosion::enemyHitter);
}
void PlaySoundOnGetHitByItem::Reflect(Engine::TypeBuilder<PlaySoundOnGetHitByItem>& t) {
  t.Field("hittable", &PlaySoundOnGetHitByItem::hittable)
      .Field("killable", &PlaySoundOnGetHitByItem::killable)
      .Field("audioName", &PlaySoundOnGetHitByItem::audioName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(HittableByItem);
BRASK_REGISTER_COMPONENT(HittableByProjectil);
BRASK_REGISTER_COMPONENT(HittableByExplosion);
BRASK_REGISTER_COMPONENT(PlaySoundOnGetHitByItem);

}  // namespace Orvalis::Game::IA
