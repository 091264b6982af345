/*
 * Answers a shot by opening a trigger collider for a while, leaving the raycast hit unused.
 * DoShoot sets the shooting flag and opens the trigger; CloseRangeLater waits, closes it and
 * clears the flag, which is what lets the next shot through.
 */
#include "interaction/weapons/ShortRangeGun.h"

#include "core/utils/ITimeAdapter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction::Weapons {

void ShortRangeGun::Inject(Engine::Resolver& resolver) {
  Gun::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void ShortRangeGun::Awake() {
  Gun::Awake();
  // A trigger authored as enabled would otherwise react before the first shot.
  if (shootRangeTrigger) shootRangeTrigger->SetEnabled(false);
}

void ShortRangeGun::DoShoot(const Engine::RaycastHit&) {
  if (shooting) return;
  shooting = true;
  if (shootRangeTrigger) {
    // Set before enabling, so the trigger is never open on its old layer.
    shootRangeTrigger->gameObject().SetLayer(shootLayerValue);
    shootRangeTrigger->SetEnabled(true);
  }
  CloseRangeLater().Forget();
}

Engine::Task<> ShortRangeGun::CloseRangeLater() {
  co_await timeAdapter->Delay(Utils::TimeSpan(timeBetweenBullets));
  if (shootRangeTrigger) shootRangeTrigger->SetEnabled(false);
  // Cleared even without a trigger; otherwise DoShoot would ignore every later shot.
  shooting = false;
}

void ShortRangeGun::Reflect(Engine::TypeBuilder<ShortRangeGun>& t) {
  t.Base<Gun>()
      .Field("shootRangeTrigger", &ShortRangeGun::shootRangeTrigger)
      .Field("shootLayerValue", &ShortRangeGun::shootLayerValue);
}

BRASK_REGISTER_COMPONENT(ShortRangeGun);

}  // namespace Orvalis::Game::Interaction::Weapons
