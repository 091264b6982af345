#pragma once
// A gun that hits whatever stands in its range trigger: a shot puts the trigger on layer
// `shootLayerValue` and enables it for `timeBetweenBullets` seconds of game time, and what
// enters meanwhile reacts by its own components. A shot during that window does nothing.
#include "interaction/weapons/Gun.h"
#include "platform/async/Task.h"

namespace Engine {
class Collider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction::Weapons {

class ShortRangeGun final : public Gun {
 public:
  static void Reflect(Engine::TypeBuilder<ShortRangeGun>& t);
  void Inject(Engine::Resolver& resolver) override;
  bool Shooting() const { return shooting; }

 protected:
  void Awake() override;
  void DoShoot(const Engine::RaycastHit& hit) override;

 private:
  Engine::Task<> CloseRangeLater();

  Engine::Ref<Engine::Collider> shootRangeTrigger;  // authored
  std::int32_t shootLayerValue = 18;                // authored
  bool shooting = false;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction::Weapons
