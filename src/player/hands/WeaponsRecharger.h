#pragma once
// Remembers the rechargeable weapon last taken into the hand and recharges it on request; a weapon
// stays current after it is dropped, until another is taken.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/hands/IWeaponsRecharger.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Player {

class WeaponsRecharger final : public Engine::Component, public IWeaponsRecharger {
 public:
  Interaction::Weapons::IRechargable* CurrentWeapon() const override { return currentWeapon.Get(); }
  void SetCurrentWeapon(Interaction::Weapons::IRechargable* value) override { currentWeapon = value; }
  void RechargeCurrentWeapon(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) override;
  void RechargeCurrentWeapon() override;

  static void Reflect(Engine::TypeBuilder<WeaponsRecharger>& t);

 private:
  Engine::Ref<Interaction::Weapons::IRechargable> currentWeapon;
};

}  // namespace Orvalis::Game::Player
