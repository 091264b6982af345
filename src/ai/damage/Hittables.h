#pragma once
// The hits other subsystems deliver to an enemy, each carried out by the enemy's hitter. An item
// hit stops the catcher and lays a crouching or climbing enemy down as a ragdoll, otherwise holds it
// with a plain hit; a projectile hit is always deadly; an explosion kills for good. Each hittable
// keeps a second hit of its own kind out while one runs.
#include <string>

#include "ai/damage/IHittableByExplosion.h"
#include "ai/damage/IHittableByItem.h"
#include "ai/damage/IHittableByProjectil.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::IA {

class EnemyHitter;
class KillableEnemy;

// Collisions count as hits when their relative speed is strictly above 2 m/s and the other object
// is a carried item.
class HittableByItem final : public Engine::Component, public IHittableByItem {
 public:
  static void Reflect(Engine::TypeBuilder<HittableByItem>& t);
  Engine::Task<> GetHitByItem() override;
  Engine::Task<> GetHitByItem(float time) override;
  bool Hitted() const { return hitted; }
  void Set(EnemyHitter* hitter, std::string parameter, float stun) {
    enemyHitter = hitter;
    animatorParameterToActive = std::move(parameter);
    stunTime = stun;
  }

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  std::string animatorParameterToActive;
  float stunTime = 0.0f;
  Engine::Ref<EnemyHitter> enemyHitter;
  bool hitted = false;
};

class HittableByProjectil final : public Engine::Component, public IHittableByProjectil {
 public:
  static void Reflect(Engine::TypeBuilder<HittableByProjectil>& t);
  bool IsHit() const override { return isHit; }
  Engine::Task<> Hit(float time) override;
  Engine::Task<> Hit() override { return Hit(diedTime); }
  void Set(EnemyHitter* hitter, float died) {
    enemyHitter = hitter;
    diedTime = died;
  }

 private:
  float diedTime = 0.0f;
  Engine::Ref<EnemyHitter> enemyHitter;
  bool isHit = false;
};

class HittableByExplosion final : public Engine::Component, public IHittableByExplosion {
 public:
  static void Reflect(Engine::TypeBuilder<HittableByExplosion>& t);
  void HitByExplosion() override;
  void Set(EnemyHitter* hitter) { enemyHitter = hitter; }

 private:
  Engine::Ref<EnemyHitter> enemyHitter;
};

// Plays a 3D sound where it stands when an item hits its living enemy.
class PlaySoundOnGetHitByItem final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnGetHitByItem>& t);
  void Inject(Engine::Resolver& resolver) override;
  // Before its first frame: the hits it listens to and the life that must be alive.
  void Set(HittableByItem* by, KillableEnemy* life) {
    hittable = by;
    killable = life;
  }

 protected:
  void Start() override;

 private:
  Engine::Ref<HittableByItem> hittable;
  Engine::Ref<KillableEnemy> killable;
  std::string audioName;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription hit;
};

}  // namespace Orvalis::Game::IA
