#pragma once
// A gun that fires an injected copy of `bulletPrefab` from `shootPoint` toward the point the
// camera aims at, with an impulse of `shootForce`. A recharge that brings a template makes it
// the projectile from then on.
#include <memory>

#include "interaction/weapons/Gun.h"

namespace Engine {
class ObjectTemplate;
class Transform;
}  // namespace Engine
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Utils {
class IOrvalisFactory;
}

namespace Orvalis::Game::Interaction::Weapons {

class ProjectilGun : public Gun {
 public:
  static void Reflect(Engine::TypeBuilder<ProjectilGun>& t);
  void Inject(Engine::Resolver& resolver) override;
  using Gun::Recharge;
  void Recharge(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) override;
  Engine::ObjectTemplate* BulletPrefab() const { return bulletPrefab.get(); }

 protected:
  void DoShoot(const Engine::RaycastHit& hit) override;

 private:
  std::shared_ptr<Engine::ObjectTemplate> bulletPrefab;  // authored
  float shootForce = 30.0f;                              // authored
  Engine::Ref<Engine::Transform> shootPoint;             // authored
  Utils::IOrvalisFactory* factory = nullptr;             // injected
};

// A projectile gun whose start amount and capacity are those of the current difficulty.
class DifficultyModeAmmoGun final : public ProjectilGun {
 public:
  static void Reflect(Engine::TypeBuilder<DifficultyModeAmmoGun>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;

 private:
  std::int32_t ghostAmmo = 20;   // authored
  std::int32_t easyAmmo = 30;    // authored
  std::int32_t mediumAmmo = 20;  // authored
  std::int32_t hardAmmo = 15;    // authored
  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction::Weapons
