#pragma once
// Interaction responses that move bullets between the carried gun and an ammunition box, or
// recharge the gun the player's weapons recharger remembers. They complete at once.
// A box gives its bullets only to a gun: without one the recharger reports it and the box keeps
// them. A deposit adds the gun's bullets to what the box holds and empties the gun.
#include <memory>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
class ObjectTemplate;
}
namespace Orvalis::Game::Player {
class IItemsGrabber;
class IPlayer;
}  // namespace Orvalis::Game::Player

namespace Orvalis::Game::Interaction {

class BulletsContainer;

class RechargeWeaponOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<RechargeWeaponOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::int32_t bulletAmountToRecharge = 0;             // authored
  std::shared_ptr<Engine::ObjectTemplate> bulletPrefab;  // authored
  Player::IPlayer* player = nullptr;                   // injected
};

class RechargeWeaponFromBulletsContainerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<RechargeWeaponFromBulletsContainerOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::shared_ptr<Engine::ObjectTemplate> bulletPrefab;  // authored
  Engine::Ref<BulletsContainer> bulletsContainer;        // authored
  Player::IPlayer* player = nullptr;                     // injected
};

class DepositCurrentWeaponBulletsOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<DepositCurrentWeaponBulletsOnInteract>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<BulletsContainer> bulletsContainer;  // authored
  Player::IItemsGrabber* itemsGrabber = nullptr;   // the injected player's hands
};

}  // namespace Orvalis::Game::Interaction
