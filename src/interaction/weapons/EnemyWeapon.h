#pragma once
// A weapon held by an enemy or mounted in the level that fires an injected copy of
// `bulletPrefab` from `shootPoint` at the player: along its heading toward `shootDirection`,
// lowered in proportion to how far the player stands below the shoot point, so the shot reaches
// the player's height at the player's horizontal distance. A player straight above or below the
// shoot point is shot at directly. One shot at a time, then `cadence` seconds of game time; a
// game that ends meanwhile ends the wait as if it had run out. Bullets are never used up.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "interaction/weapons/IShootable.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class ObjectTemplate;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ICancellationTokenProvider;
class IOrvalisFactory;
class ITimeAdapter;
}  // namespace Orvalis::Utils
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Interaction::Weapons {

class EnemyWeapon final : public Engine::Component, public IShootable {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyWeapon>& t);
  void Inject(Engine::Resolver& resolver) override;

  std::int32_t Bullets() const override { return bullets; }
  void SetBullets(std::int32_t value) override { bullets = value; }
  void Shoot() override;
  bool Shooting() const { return shooting; }

  // The direction of a shot from the shoot point to a player standing at that position.
  static glm::vec3 AimingDirection(glm::vec3 shootPoint, glm::vec3 directionPoint, glm::vec3 player);

 private:
  Engine::Task<> ShootOnce();

  // Authored fields.
  std::shared_ptr<Engine::ObjectTemplate> bulletPrefab;
  float shootForce = 30.0f;
  Engine::Ref<Engine::Transform> shootPoint;
  Engine::Ref<Engine::Transform> shootDirection;
  float cadence = 1.0f;
  std::int32_t bullets = 1;

  Utils::IOrvalisFactory* factory = nullptr;              // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;             // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Player::IPlayer* player = nullptr;                      // injected
  bool shooting = false;
};

}  // namespace Orvalis::Game::Interaction::Weapons
