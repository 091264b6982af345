#pragma once
// The player's hands, which carry at most one item. A grab (ignored while CanGrab is false or a
// grab or animated drop runs) drops a carried item at once first, then counts the new one in the
// hand when the arms say so: it goes to the "CameraOverlayItems" layer, "GrabItemDefault" plays
// and OnItemGrabbed is raised. An animated drop raises OnItemDropped first and releases the item
// onto the "Items" layer in front of the player when the arms let it go, or when the animation's
// wait ends if they never did. A consumed item is let go where it is and deactivated; the end of a
// game empties the hands and leaves the item where it is. The busy flags clear on every way out.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "player/hands/IItemsGrabber.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Player {

class IItemsGrabberAnimator;
class ItemsGrabberAbstractAnimator;
class WeaponsRecharger;

class ItemsGrabber final : public Engine::Component, public IItemsGrabber {
 public:
  bool CarryingItem() const override { return carryingItem; }
  Interaction::IGrabbable* CurrentItem() const override { return currentItem.Get(); }
  void SetCurrentItem(Interaction::IGrabbable* value) override { currentItem = value; }
  bool CanGrab() const override { return canGrab; }
  void SetCanGrab(bool value) override { canGrab = value; }
  Engine::Task<> GrabItem(Interaction::IGrabbable* item, Engine::CancellationToken token) override;
  Engine::Task<> DropItem(Engine::CancellationToken token) override;
  Engine::Task<> DropItem() override;
  void OnConsumeItem() override;

  // The level data's references, for code-built players.
  void SetItemsGrabberAnimator(ItemsGrabberAbstractAnimator* value) { itemsGrabberAnimator = value; }
  void SetWeaponRecharger(WeaponsRecharger* value) { weaponRecharger = value; }
  void SetDropItemOriginTransform(Engine::Transform* value) { dropItemOriginTransform = value; }
  bool Grabbing() const { return grabbing; }
  bool Dropping() const { return dropping; }
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ItemsGrabber>& t);

 protected:
  void Start() override;

 private:
  void HandStep(Interaction::IGrabbable* item);
  void ReleaseStep(Interaction::IGrabbable& item);
  void ForgetItem();
  void OnEndGame();

  Engine::Ref<Engine::Transform> dropItemOriginTransform;
  Engine::Ref<ItemsGrabberAbstractAnimator> itemsGrabberAnimator;
  bool carryingItem = false;
  IItemsGrabberAnimator* animator = nullptr;  // itemsGrabberAnimator, taken at start
  Engine::Ref<WeaponsRecharger> weaponRecharger;
  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  IGameRestarter* gameRestarter = nullptr;         // injected
  bool canGrab = true;
  Engine::Ref<Interaction::IGrabbable> currentItem;
  bool grabbing = false;
  bool dropping = false;

  Engine::Subscription consumeSubscription;  // on the carried item's consumable
  Engine::Subscription endGameSubscription;
};

}  // namespace Orvalis::Game::Player
