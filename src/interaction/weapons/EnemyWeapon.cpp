/*
 * Fires single bullets at the player on request and enforces the pause between them. Shoot starts
 * the ShootOnce coroutine, which aims, spawns and pushes the bullet, raises OnShoot and then waits
 * out the cadence. The shooting flag spans the whole of it and is what keeps two shots from
 * overlapping.
 */
#include "interaction/weapons/EnemyWeapon.h"

#include <cmath>

#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/IOrvalisFactory.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Interaction::Weapons {
namespace {
float HorizontalDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }
}  // namespace

void EnemyWeapon::Inject(Engine::Resolver& resolver) {
  factory = &resolver.Resolve<Utils::IOrvalisFactory>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  player = &resolver.Resolve<Player::IPlayer>();
}

// Works on the slope of the shot: the drop s.y - p.y is spread over the player's horizontal
// distance h and scaled to the length g of the heading. With s (0,2,0), d (0,2,1) and p (0,0,10),
// h is 10 and g is 1, giving (0,-0.2,1), which has dropped 2 after 10 units.
glm::vec3 EnemyWeapon::AimingDirection(glm::vec3 s, glm::vec3 d, glm::vec3 p) {
  const float h = HorizontalDistance(s, p);
  // Straight above or below the shoot point no heading reaches the player: aim at the player.
  if (h <= 1e-6f) return p - s;
  const float g = HorizontalDistance(s, d);
  return {d.x - s.x, d.y - s.y - g * (s.y - p.y) / h, d.z - s.z};
}

void EnemyWeapon::Shoot() {
  // A request during a shot or its pause is dropped, not queued.
  if (shooting) return;
  ShootOnce().Forget();
}

Engine::Task<> EnemyWeapon::ShootOnce() {
  shooting = true;
  Engine::Debug::Log("SHOOT");
  Player::IPlayerMovement* movement = player->PlayerMovement();
  Engine::CharacterController* body = movement ? movement->CharacterController() : nullptr;
  // If one of these is absent no bullet appears, but OnShoot and the pause still follow.
  if (bulletPrefab && shootPoint && shootDirection && body) {
    const glm::vec3 start = shootPoint->Position();
    glm::vec3 direction = AimingDirection(start, shootDirection->Position(), body->transform().Position());
    Engine::GameObject& bullet = factory->InstantiatePrefab(*bulletPrefab);
    bullet.transform().SetPosition(start);
    // A zero direction, as when the player is exactly at the shoot point, cannot be normalized;
    // the bullet then stays at the start without a push.
    if (glm::dot(direction, direction) > 0.0f) {
      direction = glm::normalize(direction);
      // An up vector parallel to the view direction leaves the roll undefined, so a nearly
      // vertical shot takes the z axis as up.
      const bool vertical = std::abs(direction.y) > 0.999f;
      bullet.transform().LookAt(start + direction, vertical ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
      if (auto* rigidbody = bullet.GetComponent<Engine::Rigidbody>()) {
        // Continuous detection keeps a fast bullet from passing through thin colliders between two
        // physics steps.
        rigidbody->SetCollisionDetectionMode(Engine::CollisionDetectionMode::ContinuousDynamic);
        rigidbody->AddForce(direction * shootForce, Engine::ForceMode::Impulse);
      }
    }
  }
  OnShoot.Raise();
  co_await timeAdapter->Delay(Utils::TimeSpan(cadence), ctProvider->GetToken());
  shooting = false;
}

void EnemyWeapon::Reflect(Engine::TypeBuilder<EnemyWeapon>& t) {
  t.Field("bulletPrefab", &EnemyWeapon::bulletPrefab)
      .Field("shootForce", &EnemyWeapon::shootForce)
      .Field("shootPoint", &EnemyWeapon::shootPoint)
      .Field("shootDirection", &EnemyWeapon::shootDirection)
      .Field("cadence", &EnemyWeapon::cadence)
      .Field("Bullets", &EnemyWeapon::bullets);
}

BRASK_REGISTER_COMPONENT(EnemyWeapon);

}  // namespace Orvalis::Game::Interaction::Weapons
