#pragma once
// What a projectile's collisions do, one component per effect on the projectile's object.
// Projectil marks a weapon target on the struck object (or its parents) as shot and disappears;
// anything else it strikes leaves it in the world, where a rebound may still reach a target
// unless `activeInRebound` is off. HitEnemyProjectil hits an enemy struck faster than 2 units a
// second; ElectrifyEnemyProjectil shocks what it strikes.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction::Weapons {

class Projectil final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<Projectil>& t);
  bool Rebound() const { return rebound; }

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  bool activeInRebound = true;  // authored
  bool rebound = false;
};

class HitEnemyProjectil final : public Engine::Component {
 public:
  static constexpr float MinimumHitSpeed = 2.0f;
  static void Reflect(Engine::TypeBuilder<HitEnemyProjectil>&) {}

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;
};

class ElectrifyEnemyProjectil final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ElectrifyEnemyProjectil>&) {}

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Orvalis::Game::Interaction::Weapons
