/*
 * Launches a physical projectile for each shot that Gun lets through, and picks ammunition amounts
 * by difficulty. Gun::Shoot makes the tests and keeps the count, then hands the camera's hit point
 * to DoShoot, which copies the template and pushes the copy toward that point. The difficulty
 * variant changes just the two inherited amounts, and must do so before the base Start reads them.
 */
#include "interaction/weapons/ProjectilGun.h"

#include <glm/glm.hpp>

#include "core/data/ISettings.h"
#include "core/utils/IOrvalisFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction::Weapons {

void ProjectilGun::Inject(Engine::Resolver& resolver) {
  Gun::Inject(resolver);
  factory = &resolver.Resolve<Utils::IOrvalisFactory>();
}

// The stored pointer shares ownership with the template's owner, so the template lives as long as
// the gun holds it. It is adopted before the base recharge, so whatever reacts to the loaded event
// already finds the new projectile. A null template keeps the current one, and the amount applies
// either way.
void ProjectilGun::Recharge(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) {
  // A template nobody owns cannot outlive this call safely: keep the current one then.
  if (bulletTemplate)
    if (auto owner = bulletTemplate->shared_from_this())
      bulletPrefab = std::shared_ptr<Engine::ObjectTemplate>(owner, bulletTemplate);
  Gun::Recharge(amount);
}

void ProjectilGun::DoShoot(const Engine::RaycastHit& hit) {
  if (!bulletPrefab || !shootPoint) return;
  Engine::GameObject& bullet = factory->InstantiatePrefab(*bulletPrefab);
  const glm::vec3 start = shootPoint->Position();
  bullet.transform().SetPosition(start);
  auto* body = bullet.GetComponent<Engine::Rigidbody>();
  if (!body) return;
  // Continuous detection keeps a fast projectile from passing through thin colliders between two
  // physics steps.
  body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
  // The hit was found from the camera, so the direction is worked out again from the shoot point.
  // From (0,1,0) to a hit at (0,1,10) it is (0,0,1), which gives an impulse of (0,0,30) at the
  // default force.
  const glm::vec3 toHit = hit.point - start;
  // A hit exactly at the shoot point has no direction, and normalizing it would divide by zero.
  if (glm::dot(toHit, toHit) <= 0.0f) return;
  body->AddForce(glm::normalize(toHit) * shootForce, Engine::ForceMode::Impulse);
}

void ProjectilGun::Reflect(Engine::TypeBuilder<ProjectilGun>& t) {
  t.Base<Gun>()
      .Field("bulletPrefab", &ProjectilGun::bulletPrefab)
      .Field("shootForce", &ProjectilGun::shootForce)
      .Field("shootPoint", &ProjectilGun::shootPoint);
}

BRASK_REGISTER_COMPONENT(ProjectilGun);

void DifficultyModeAmmoGun::Inject(Engine::Resolver& resolver) {
  ProjectilGun::Inject(resolver);
  settings = &resolver.Resolve<Data::ISettings>();
}

void DifficultyModeAmmoGun::Start() {
  // -1 stands for "no amount chosen" and leaves the authored amounts in place. Zero is a valid
  // choice and starts the gun unloaded. On Hard with the default of 15, both the start amount and
  // the capacity become 15.
  std::int32_t ammo = -1;
  switch (settings->DifficultyMode()) {
    case Data::DifficultyMode::Ghost: ammo = ghostAmmo; break;
    case Data::DifficultyMode::Easy: ammo = easyAmmo; break;
    case Data::DifficultyMode::Medium: ammo = mediumAmmo; break;
    case Data::DifficultyMode::Hard: ammo = hardAmmo; break;
  }
  if (ammo >= 0) {
    bulletStartAmount = ammo;
    rechargeBulletAmount = ammo;
  }
  ProjectilGun::Start();
}

void DifficultyModeAmmoGun::Reflect(Engine::TypeBuilder<DifficultyModeAmmoGun>& t) {
  t.Base<ProjectilGun>()
      .Field("ghostAmmo", &DifficultyModeAmmoGun::ghostAmmo)
      .Field("easyAmmo", &DifficultyModeAmmoGun::easyAmmo)
      .Field("mediumAmmo", &DifficultyModeAmmoGun::mediumAmmo)
      .Field("hardAmmo", &DifficultyModeAmmoGun::hardAmmo);
}

BRASK_REGISTER_COMPONENT(DifficultyModeAmmoGun);

}  // namespace Orvalis::Game::Interaction::Weapons
