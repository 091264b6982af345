/*
 * Moves bullets between a fixed supply, a bullets box and the player's weapon when an object is
 * used. The two recharge responses hand an amount and a bullet prefab to the player's recharger,
 * which does the loading; the deposit response goes the other way, from the carried item into the
 * box. Inject must run before any of them is used.
 */
#include "responses/items/WeaponResponses.h"

#include "interaction/items/IGrabbable.h"
#include "interaction/weapons/BulletsContainer.h"
#include "interaction/weapons/IRechargable.h"
#include "interaction/weapons/IShootable.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/hands/IWeaponsRecharger.h"

namespace Orvalis::Game::Interaction {

void RechargeWeaponOnInteract::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Player::IPlayer>(); }

Engine::Task<> RechargeWeaponOnInteract::DoOnInteract(Engine::CancellationToken) {
  // No stock is kept: the same bulletAmountToRecharge is offered at each use.
  if (Player::IWeaponsRecharger* recharger = player->WeaponsRecharger())
    recharger->RechargeCurrentWeapon(bulletPrefab.get(), bulletAmountToRecharge);
  return Engine::Task<>::CompletedTask();
}

void RechargeWeaponOnInteract::Reflect(Engine::TypeBuilder<RechargeWeaponOnInteract>& t) {
  t.Field("bulletAmountToRecharge", &RechargeWeaponOnInteract::bulletAmountToRecharge)
      .Field("bulletPrefab", &RechargeWeaponOnInteract::bulletPrefab);
}

BRASK_REGISTER_COMPONENT(RechargeWeaponOnInteract);

void RechargeWeaponFromBulletsContainerOnInteract::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> RechargeWeaponFromBulletsContainerOnInteract::DoOnInteract(Engine::CancellationToken) {
  Player::IWeaponsRecharger* recharger = player->WeaponsRecharger();
  BulletsContainer* box = bulletsContainer.Get();
  if (!recharger || !box) return Engine::Task<>::CompletedTask();
  // Without a weapon the recharger only reports it; the box keeps its bullets for later.
  const std::int32_t amount = recharger->CurrentWeapon() ? box->Withdraw() : box->BulletAmount();
  // Called in both cases so that the recharger can report a missing weapon. With 12 bullets in the
  // box and no weapon, 12 is passed but the box still holds 12.
  recharger->RechargeCurrentWeapon(bulletPrefab.get(), amount);
  return Engine::Task<>::CompletedTask();
}

void RechargeWeaponFromBulletsContainerOnInteract::Reflect(
    Engine::TypeBuilder<RechargeWeaponFromBulletsContainerOnInteract>& t) {
  t.Field("bulletPrefab", &RechargeWeaponFromBulletsContainerOnInteract::bulletPrefab)
      .Field("bulletsContainer", &RechargeWeaponFromBulletsContainerOnInteract::bulletsContainer);
}

BRASK_REGISTER_COMPONENT(RechargeWeaponFromBulletsContainerOnInteract);

void DepositCurrentWeaponBulletsOnInteract::Inject(Engine::Resolver& resolver) {
  // The hands are fetched once, here, so the player must already have them at injection; if not,
  // uses do nothing.
  itemsGrabber = resolver.Resolve<Player::IPlayer>().ItemsGrabber();
}

Engine::Task<> DepositCurrentWeaponBulletsOnInteract::DoOnInteract(Engine::CancellationToken) {
  IGrabbable* item = itemsGrabber ? itemsGrabber->CurrentItem() : nullptr;
  Engine::Transform* root = item ? item->ItemTransform() : nullptr;
  BulletsContainer* box = bulletsContainer.Get();
  if (!root || !box) return Engine::Task<>::CompletedTask();
  auto* gun = root->gameObject().GetComponent<Weapons::IShootable>();
  // A carried item that is not a shootable leaves both itself and the box unchanged.
  if (!gun) return Engine::Task<>::CompletedTask();
  // Added to what the box holds: a deposit never loses the box's bullets.
  box->Deposit(box->BulletAmount() + gun->Bullets());
  // Emptied after the deposit because the sum above reads the gun's count. With 5 in the box and 7
  // in the gun, Deposit receives the new total, 12, and then the weapon is emptied.
  if (auto* rechargable = root->gameObject().GetComponent<Weapons::IRechargable>()) rechargable->Empty();
  return Engine::Task<>::CompletedTask();
}

void DepositCurrentWeaponBulletsOnInteract::Reflect(Engine::TypeBuilder<DepositCurrentWeaponBulletsOnInteract>& t) {
  t.Field("bulletsContainer", &DepositCurrentWeaponBulletsOnInteract::bulletsContainer);
}

BRASK_REGISTER_COMPONENT(DepositCurrentWeaponBulletsOnInteract);

}  // namespace Orvalis::Game::Interaction
