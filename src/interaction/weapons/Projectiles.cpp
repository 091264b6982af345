/*
 * Passes a projectile's collisions on to what it struck. Each of the three components searches
 * from the struck object up through its parents for one interface and calls it if found. They
 * share no state, and only Projectil remembers earlier contacts or destroys its own object.
 */
#include "interaction/weapons/Projectiles.h"

#include <glm/glm.hpp>

#include "ai/damage/IHittableByProjectil.h"
#include "interaction/weapons/IWeaponTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/reflection/Reflection.h"
#include "world/IElectrocutable.h"

namespace Orvalis::Game::Interaction::Weapons {
namespace {
// The object of the collider struck, which may be a child of the body that moved.
Engine::GameObject* Struck(const Engine::Collision& collision) {
  // Without a collider the collision's own object is used; that may be null, so callers test the
  // result.
  if (collision.collider) return &collision.collider->gameObject();
  return collision.gameObject;
}
}  // namespace

void Projectil::OnCollisionEnter(const Engine::Collision& collision) {
  if (!activeInRebound && rebound) return;
  // Set before the target is looked for, so any first contact counts. A projectile that touches
  // the floor and then a target is ignored at the target unless `activeInRebound` is set.
  rebound = true;
  Engine::GameObject* struck = Struck(collision);
  if (!struck) return;
  if (auto* target = struck->GetComponentInParent<IWeaponTarget>()) {
    target->GetShot();
    Engine::Destroy(gameObject());
  }
}

void Projectil::Reflect(Engine::TypeBuilder<Projectil>& t) { t.Field("activeInRebound", &Projectil::activeInRebound); }

BRASK_REGISTER_COMPONENT(Projectil);

void HitEnemyProjectil::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* struck = Struck(collision);
  if (!struck) return;
  auto* enemy = struck->GetComponentInParent<IA::IHittableByProjectil>();
  // The speed is relative, so an enemy's own movement counts too, and a contact at exactly the
  // minimum does nothing.
  if (enemy && glm::length(collision.relativeVelocity) > MinimumHitSpeed) enemy->Hit().Forget();
}

BRASK_REGISTER_COMPONENT(HitEnemyProjectil);

void ElectrifyEnemyProjectil::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::GameObject* struck = Struck(collision);
  if (!struck) return;
  if (auto* shocked = struck->GetComponentInParent<Environment::IElectrocutable>())
    shocked->Electrocute().Forget();
}

BRASK_REGISTER_COMPONENT(ElectrifyEnemyProjectil);

}  // namespace Orvalis::Game::Interaction::Weapons
