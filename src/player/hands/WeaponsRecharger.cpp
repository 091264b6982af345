/*
 * Both recharge calls read the weapon reference afresh and hand the request straight to that
 * weapon; with none set they log an error and change nothing.
 */
#include "player/hands/WeaponsRecharger.h"

#include "interaction/weapons/IRechargable.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {
namespace {
constexpr const char* NoWeapon = "El weapons recharger no tiene arma. No deberia pasar esto nunca!";
}

void WeaponsRecharger::RechargeCurrentWeapon(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) {
  Interaction::Weapons::IRechargable* weapon = currentWeapon.Get();
  if (!weapon) {
    Engine::Debug::LogError(NoWeapon);
    return;
  }
  // The template and the amount are passed on as they came, so negative or excessive amounts are
  // not filtered here.
  weapon->Recharge(bulletTemplate, amount);
}

void WeaponsRecharger::RechargeCurrentWeapon() {
  Interaction::Weapons::IRechargable* weapon = currentWeapon.Get();
  if (!weapon) {
    Engine::Debug::LogError(NoWeapon);
    return;
  }
  weapon->Recharge();
}

void WeaponsRecharger::Reflect(Engine::TypeBuilder<WeaponsRecharger>&) {}

BRASK_REGISTER_COMPONENT(WeaponsRecharger);

}  // namespace Orvalis::Game::Player
