/*
 * Runs the hand as a small state machine made of the carried item and two busy flags, one for
 * grabbing and one for dropping. A grab or an animated drop starts an animation, and the item
 * changes hands in a handler on the animator's event; the instant drop, consumption and the end of
 * a game act directly. HandStep fills the hand and ForgetItem empties it. Start must run first,
 * because it fetches the animator without which both animated commands return at once.
 */
#include "player/hands/ItemsGrabber.h"

#include "core/services/IAudioProvider.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/extensions/LayerUtils.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/weapons/IRechargable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/BusyFlag.h"
#include "player/hands/ItemsGrabberAbstractAnimator.h"
#include "player/hands/WeaponsRecharger.h"

namespace Orvalis::Game::Player {
namespace {
using Utils::Extensions::LayerUtils;

// The item's root object: the one moved between layers, activated and deactivated.
Engine::GameObject* RootOf(Interaction::IGrabbable& item) {
  if (Engine::Transform* root = item.ItemTransform()) return &root->gameObject();
  if (auto* component = dynamic_cast<Engine::Component*>(&item)) return &component->gameObject();
  return nullptr;
}
// The object that carries the item's components.
Engine::GameObject* ObjectOf(Interaction::IGrabbable& item) {
  if (auto* component = dynamic_cast<Engine::Component*>(&item)) return &component->gameObject();
  return RootOf(item);
}
}  // namespace

void ItemsGrabber::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  gameRestarter = resolver.TryResolve<IGameRestarter>();  // a bare scene has no games to end
}

void ItemsGrabber::Start() {
  animator = itemsGrabberAnimator.Get();
  if (gameRestarter) endGameSubscription = gameRestarter->OnEndGame.Add([this] { OnEndGame(); });
}

Engine::Task<> ItemsGrabber::GrabItem(Interaction::IGrabbable* item, Engine::CancellationToken token) {
  if (!canGrab || grabbing || dropping || !item || !animator) co_return;
  // The overload without a token, so the old item has left the hand before the new animation
  // begins.
  if (carryingItem) co_await DropItem();
  // Looked up again when the event arrives; if it then gives null, the hand step is skipped.
  Engine::Ref<Interaction::IGrabbable> target = item;
  // Local to this coroutine, so the handler lasts for this grab only and cannot answer a later one
  // with the old item.
  Engine::Subscription handStep = animator->OnItemToHand.Add([this, target] {
    if (Interaction::IGrabbable* grabbed = target.Get()) HandStep(grabbed);
  });
  BusyFlag busy(grabbing);
  co_await animator->DoGrabAnimation(item, token);
}

void ItemsGrabber::HandStep(Interaction::IGrabbable* item) {
  carryingItem = true;
  currentItem = item;
  Engine::GameObject* object = ObjectOf(*item);
  // Cleared before the lookup, so the previous item's handler goes even when the new item has no
  // consumable part.
  consumeSubscription.Reset();
  if (object) {
    if (auto* consumable = object->GetComponent<Interaction::IConsumable>())
      consumeSubscription = consumable->OnConsume.Add([this] { OnConsumeItem(); });
    if (auto* weapon = object->GetComponent<Interaction::Weapons::IRechargable>(); weapon && weaponRecharger)
      weaponRecharger->SetCurrentWeapon(weapon);
  }
  audioProvider->PlaySound("GrabItemDefault");
  // The item stays on this layer while carried; ReleaseStep moves it back to Items.
  if (Engine::GameObject* root = RootOf(*item)) LayerUtils::ChangeLayers(*root, "CameraOverlayItems");
  OnItemGrabbed.Raise(item);
}

void ItemsGrabber::ReleaseStep(Interaction::IGrabbable& item) {
  if (Engine::GameObject* root = RootOf(item)) LayerUtils::ChangeLayers(*root, "Items");
  Engine::Transform* origin = dropItemOriginTransform.Get();
  // Without an authored origin the item receives a null origin and the world's +Z as its
  // direction.
  item.Drop(origin, origin ? origin->Forward() : glm::vec3(0.0f, 0.0f, 1.0f));
}

void ItemsGrabber::ForgetItem() {
  carryingItem = false;
  // Otherwise consuming an item that was already dropped would empty a hand that may hold another
  // one by then.
  consumeSubscription.Reset();
  currentItem = nullptr;
}

Engine::Task<> ItemsGrabber::DropItem(Engine::CancellationToken token) {
  if (dropping || grabbing || !carryingItem || !animator) co_return;
  // Kept apart from currentItem, so the handler and the fallback below release the same item
  // whatever the member holds after the wait.
  Engine::Ref<Interaction::IGrabbable> item = currentItem;
  bool released = false;
  Engine::Subscription releaseStep = animator->OnDropItem.Add([this, item, &released] {
    // The flag is shared with the coroutine by reference: a repeated event, or the fallback after
    // an event, finds it true and does not release twice.
    if (released) return;
    released = true;
    if (Interaction::IGrabbable* dropped = item.Get()) ReleaseStep(*dropped);
  });
  OnItemDropped.Raise();
  {
    BusyFlag busy(dropping);
    // If the animation fails before the release, the item stays carried; in either case the
    // exception goes on to the caller.
    try {
      co_await animator->DoDropAnimation(token);
    } catch (...) {
      // A cancelled drop whose item already left the hand must not keep it as carried.
      if (released && !IsDestroyed()) ForgetItem();
      throw;
    }
  }
  if (IsDestroyed()) co_return;
  // Arms whose animation never let go release the item when the wait ends.
  if (!released) {
    released = true;
    if (Interaction::IGrabbable* dropped = item.Get()) ReleaseStep(*dropped);
  }
  ForgetItem();
}

Engine::Task<> ItemsGrabber::DropItem() {
  // A running animated drop keeps charge of its item; a release here would be followed by a second
  // one from its handler.
  if (!dropping && carryingItem) {
    OnItemDropped.Raise();
    if (animator) animator->DoIdle();
    if (Interaction::IGrabbable* item = currentItem.Get()) ReleaseStep(*item);
    ForgetItem();
  }
  // The work is done before the return, so a caller may await the task or ignore it.
  return Engine::Task<>::CompletedTask();
}

void ItemsGrabber::OnConsumeItem() {
  if (carryingItem) {
    if (animator) animator->DoIdle();
    if (Interaction::IGrabbable* item = currentItem.Get()) {
      Engine::Transform* origin = dropItemOriginTransform.Get();
      item->Drop(origin, origin ? origin->Forward() : glm::vec3(0.0f, 0.0f, 1.0f));
      if (Engine::GameObject* root = RootOf(*item)) root->SetActive(false);
    }
    // Comes last because it clears currentItem, which the steps above still read.
    ForgetItem();
  }
  OnItemDropped.Raise();
}

// Empties the hand without releasing the item: there is no Drop call, no layer change and no
// OnItemDropped, only the idle pose and the cleared state.
void ItemsGrabber::OnEndGame() {
  if (!carryingItem) return;
  if (animator) animator->DoIdle();
  ForgetItem();
}

// The sound name declared here has to match the one HandStep plays.
void ItemsGrabber::Reflect(Engine::TypeBuilder<ItemsGrabber>& t) {
  t.Field("dropItemOriginTransform", &ItemsGrabber::dropItemOriginTransform)
      .Field("itemsGrabberAnimator", &ItemsGrabber::itemsGrabberAnimator)
      .Field("weaponRecharger", &ItemsGrabber::weaponRecharger)
      .Field("CanGrab", &ItemsGrabber::canGrab)
      .Uses(Engine::NameKind::SoundGroup, "GrabItemDefault");
}

BRASK_REGISTER_COMPONENT(ItemsGrabber);

}  // namespace Orvalis::Game::Player
