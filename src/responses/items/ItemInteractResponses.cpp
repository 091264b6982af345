/*
 * Runs the item side of using an object: showing an item from a source, putting items in the
 * player's hands, moving or consuming what they carry, and filling a stored item. Inject supplies
 * the player or the items facade, and DoOnInteract then uses that pointer directly, so injection
 * has to come first. The carried item is asked for at the moment of use and followed from hands to
 * item, to its transform, to its game object, where the other components are looked up. A gap in
 * that chain ends the response quietly. The coroutines test their references again after a wait,
 * since objects can go away meanwhile.
 */
#include "responses/items/ItemInteractResponses.h"

#include "core/utils/extensions/DOTweenExtensions.h"
#include "interaction/IInteractable.h"
#include "interaction/InteractResponseManager.h"
#include "interaction/items/Grabbable.h"
#include "interaction/items/GrabbablesContainer.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IFillable.h"
#include "interaction/items/IItemData.h"
#include "interaction/items/IItemsFacade.h"
#include "interaction/items/Replaceables.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweener.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "responses/carried/GrabbableFailCheckableEventOnInteractWith.h"

namespace Orvalis::Game::Interaction {
namespace {
// Ready result for the responses that do all their work within the call and so need not be
// coroutines.
Engine::Task<> Done() { return Engine::Task<>::CompletedTask(); }

// Asks the hands anew at each call and gives null both for a player without hands and for empty
// hands.
IGrabbable* CarriedItem(Player::IPlayer& player) {
  Player::IItemsGrabber* hands = player.ItemsGrabber();
  return hands ? hands->CurrentItem() : nullptr;
}
// Accepts null so that it can wrap CarriedItem directly: no hands, no item and an item without a
// transform all come out as one null for the caller to test. The object returned is the one
// holding ItemTransform(), which need not be the one holding the grabbable component.
Engine::GameObject* ItemObject(IGrabbable* item) {
  Engine::Transform* root = item ? item->ItemTransform() : nullptr;
  return root ? &root->gameObject() : nullptr;
}
// Switches only the interactable that GetComponent returns; an object without one is left as it
// is.
void SetFirstInteractableEnabled(Engine::GameObject& object, bool value) {
  if (auto* interactable = object.GetComponent<IInteractable>()) interactable->SetEnabled(value);
}
}  // namespace

// --- AppearItemOnInteract
void AppearItemOnInteract::Awake() {
  // When this object has no source of its own, the reference already in the field stays in use.
  if (auto* own = GetComponent<IAppearItemSource>()) appearItemSource = own;
}

Engine::Task<> AppearItemOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The source is asked at each use, so what appears can differ from one use to the next.
  Engine::GameObject* item = appearItemSource ? appearItemSource->GetItem() : nullptr;
  if (item) {
    item->SetActive(true);
    // The flag wins over an assigned spawnPoint. With this object at (2, 0, 3) the item then goes
    // to (2, 0.5, 3).
    if (!spawnPoint || spawnInProceduralPoint) {
      item->transform().SetPosition(transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
    } else {
      item->transform().SetPosition(spawnPoint->Position());
      item->transform().SetEulerAngles(spawnPoint->EulerAngles());
    }
  }
  // Outside the item test on purpose of order: the object switches off even when the source gave
  // no item.
  if (disableObject) gameObject().SetActive(false);
  return Done();
}

void AppearItemOnInteract::Reflect(Engine::TypeBuilder<AppearItemOnInteract>& t) {
  t.Field("spawnInProceduralPoint", &AppearItemOnInteract::spawnInProceduralPoint)
      .Field("spawnPoint", &AppearItemOnInteract::spawnPoint)
      .Field("appearItemSource", &AppearItemOnInteract::appearItemSource)
      .Field("disableObject", &AppearItemOnInteract::disableObject);
}

BRASK_REGISTER_COMPONENT(AppearItemOnInteract);

// --- SpawnItemOnInteractableOnInteract
void SpawnItemOnInteractableOnInteract::Start() {
  // Runs in Start, so before that the field still holds the reference it was set up with; an own
  // source, if found, replaces it.
  if (auto* own = GetComponent<IAppearItemSource>()) appearItemSource = own;
}

IInteractableProvider* SpawnItemOnInteractableOnInteract::InteractableProvider() const {
  return interactableProvider.Get();
}

Engine::Task<> SpawnItemOnInteractableOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::GameObject* item = appearItemSource ? appearItemSource->GetItem() : nullptr;
  if (!item) return Done();
  // Shown before the place is known: if no interactable is found below, the item still appears, at
  // the position it already had.
  if (!item->ActiveSelf()) item->SetActive(true);
  IInteractable* place = interactableProvider ? interactableProvider->GetInteractableFromProvider() : nullptr;
  // IInteractable is cast to a component to reach its transform. A null place, or one that is not
  // a component, gives null here and skips the move.
  if (auto* component = dynamic_cast<Engine::Component*>(place)) {
    item->transform().SetPosition(component->transform().Position());
    item->transform().SetEulerAngles(component->transform().EulerAngles());
  }
  return Done();
}

void SpawnItemOnInteractableOnInteract::Reflect(Engine::TypeBuilder<SpawnItemOnInteractableOnInteract>& t) {
  t.Field("appearItemSource", &SpawnItemOnInteractableOnInteract::appearItemSource)
      .Field("interactableProvider", &SpawnItemOnInteractableOnInteract::interactableProvider);
}

BRASK_REGISTER_COMPONENT(SpawnItemOnInteractableOnInteract);

// --- GrabGrabbableInsideTriggerOnInteract
void GrabGrabbableInsideTriggerOnInteract::Inject(Engine::Resolver& resolver) {
  // The pointer is not owned here, and DoOnInteract uses it without a test, so this must run
  // first.
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> GrabGrabbableInsideTriggerOnInteract::DoOnInteract(Engine::CancellationToken token) {
  Player::IItemsGrabber* hands = player->ItemsGrabber();
  if (!hands || !triggerToCheck) co_return;
  // A copy, because the loop is suspended during each grab; a change to the member list in that
  // time would invalidate the iterators.
  const std::vector<Engine::Ref<Grabbable>> candidates = grabbablesToCheck;
  for (const Engine::Ref<Grabbable>& candidate : candidates) {
    // Both references are tested on each pass, as either object may have been destroyed while the
    // previous grab was awaited.
    if (!candidate || !triggerToCheck) continue;
    Engine::GameObject* item = ItemObject(candidate.Get());
    // Only the item's position counts, not its shape: with bounds from 0 to 2 on x, an item at 1.9
    // passes and one at 2.1 fails, even if its mesh reaches inside. The test is made when the
    // item's turn comes, so earlier grabs can affect it.
    if (!item || !triggerToCheck->Bounds().Contains(item->transform().Position())) continue;
    // Uses the grabbable's own object, whereas the bounds test used the object of its item
    // transform; the two can differ.
    SetFirstInteractableEnabled(candidate->gameObject(), true);
    Engine::Task<> grab = hands->GrabItem(candidate.Get(), token);
    // Waiting here keeps the grabs of one run from overlapping: the next candidate is not looked
    // at until this one is done.
    co_await grab;
  }
}

void GrabGrabbableInsideTriggerOnInteract::Reflect(Engine::TypeBuilder<GrabGrabbableInsideTriggerOnInteract>& t) {
  t.Field("grabbablesToCheck", &GrabGrabbableInsideTriggerOnInteract::grabbablesToCheck)
      .Field("triggerToCheck", &GrabGrabbableInsideTriggerOnInteract::triggerToCheck);
}

BRASK_REGISTER_COMPONENT(GrabGrabbableInsideTriggerOnInteract);

// --- MoveToPositionCurrentGrabbableOnInteract
void MoveToPositionCurrentGrabbableOnInteract::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> MoveToPositionCurrentGrabbableOnInteract::DoOnInteract(Engine::CancellationToken token) {
  Player::IItemsGrabber* hands = player->ItemsGrabber();
  IGrabbable* item = hands ? hands->CurrentItem() : nullptr;
  Engine::GameObject* object = ItemObject(item);
  if (!object) co_return;
  // Taken before the drop, because afterwards the hands no longer lead to the item. The Ref also
  // shows whether the object survived the wait, which a plain pointer could not.
  Engine::Ref<Engine::GameObject> moved = object;
  // The interaction's token is not passed to the drop; it goes to the tween at the end.
  Engine::Task<> drop = hands->DropItem();
  co_await drop;
  if (!moved) co_return;
  if (disableGrabbable) SetFirstInteractableEnabled(*moved, false);
  if (auto* failer = moved->GetComponent<GrabbableFailCheckableEventOnInteractWith>()) failer->FailEvent();
  // Tested this late so that the drop, the disabling and the fail event still happen without a
  // target; only the movement is left out.
  if (!moveToTransform) co_return;
  Engine::Transform& target = *moveToTransform;
  moved->transform().SetParent(&target, true);
  // A kinematic body is not moved by gravity or collisions, so the tween alone decides where the
  // item goes.
  if (auto* body = moved->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
  auto sequence = Engine::Sequence::Create();
  // Join starts the turn together with the move, so the sequence lasts as long as the longer of
  // the two. With the defaults the item has finished turning at 0.3 and arrives at 0.5. The
  // target's position and angles are read once, while the tweens are built.
  sequence->Append(Engine::DOMove(moved->transform(), target.Position(), moveTime)->Handle());
  sequence->Join(Engine::DORotate(moved->transform(), target.EulerAngles(), rotateTime, Engine::RotateMode::Fast));
  Engine::TweenHandle tween = sequence;
  co_await Utils::Extensions::DOTweenExtensions::DOAsync(tween, token);
}

void MoveToPositionCurrentGrabbableOnInteract::Reflect(
    Engine::TypeBuilder<MoveToPositionCurrentGrabbableOnInteract>& t) {
  t.Field("moveToTransform", &MoveToPositionCurrentGrabbableOnInteract::moveToTransform)
      .Field("moveTime", &MoveToPositionCurrentGrabbableOnInteract::moveTime)
      .Field("rotateTime", &MoveToPositionCurrentGrabbableOnInteract::rotateTime)
      .Field("disableGrabbable", &MoveToPositionCurrentGrabbableOnInteract::disableGrabbable);
}

BRASK_REGISTER_COMPONENT(MoveToPositionCurrentGrabbableOnInteract);

// --- PlaceGrabableItemAndDisableInteractionOnInteract
void PlaceGrabableItemAndDisableInteractionOnInteract::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> PlaceGrabableItemAndDisableInteractionOnInteract::DoOnInteract(Engine::CancellationToken) {
  // Tested before the hands are asked, so a missing place leaves the carried item untouched.
  if (!placePosition) {
    Engine::Debug::LogError("No tiene placePosition, no hace nada.");
    return Done();
  }
  // The object is fetched before Consume, since the hands may no longer report the item
  // afterwards.
  Engine::GameObject* object = ItemObject(CarriedItem(*player));
  if (!object) return Done();
  if (auto* consumable = object->GetComponent<IConsumable>()) consumable->Consume(true);
  // Activation and pose come after Consume, so the item ends up visible at the place whatever
  // state consuming left it in.
  object->SetActive(true);
  object->transform().SetPosition(placePosition->Position());
  object->transform().SetEulerAngles(placePosition->EulerAngles());
  return Done();
}

void PlaceGrabableItemAndDisableInteractionOnInteract::Reflect(
    Engine::TypeBuilder<PlaceGrabableItemAndDisableInteractionOnInteract>& t) {
  t.Field("placePosition", &PlaceGrabableItemAndDisableInteractionOnInteract::placePosition);
}

BRASK_REGISTER_COMPONENT(PlaceGrabableItemAndDisableInteractionOnInteract);

// --- ConsumeCurrentGrabbableOnInteract
void ConsumeCurrentGrabbableOnInteract::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> ConsumeCurrentGrabbableOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::GameObject* object = ItemObject(CarriedItem(*player));
  auto* consumable = object ? object->GetComponent<IConsumable>() : nullptr;
  // Leaving here also keeps a consumeOnce response alive: a use with empty hands or an item that
  // cannot be consumed does not spend it.
  if (!consumable) return Done();
  consumable->Consume(true);
  // Destroys this component, not its game object. It comes last, and no member is touched after
  // it.
  if (consumeOnce) Engine::Destroy(*this);
  return Done();
}

void ConsumeCurrentGrabbableOnInteract::Reflect(Engine::TypeBuilder<ConsumeCurrentGrabbableOnInteract>& t) {
  t.Field("consumeOnce", &ConsumeCurrentGrabbableOnInteract::consumeOnce);
}

BRASK_REGISTER_COMPONENT(ConsumeCurrentGrabbableOnInteract);

// --- ConsumeGrabbablesContainerOnInteract
Engine::Task<> ConsumeGrabbablesContainerOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (!container) return Done();
  const std::vector<IGrabbable*> lying = container->Objects();  // a consume may change the list
  // An entry without an item object or without an IConsumable is passed over, and the loop goes on
  // with the next.
  for (IGrabbable* grabbable : lying)
    if (Engine::GameObject* object = ItemObject(grabbable))
      if (auto* consumable = object->GetComponent<IConsumable>()) consumable->Consume(true);
  return Done();
}

void ConsumeGrabbablesContainerOnInteract::Reflect(Engine::TypeBuilder<ConsumeGrabbablesContainerOnInteract>& t) {
  t.Field("container", &ConsumeGrabbablesContainerOnInteract::container);
}

BRASK_REGISTER_COMPONENT(ConsumeGrabbablesContainerOnInteract);

// --- FillOnInteract
void FillOnInteract::Inject(Engine::Resolver& resolver) {
  itemsFacade = &resolver.Resolve<Scene::Spawn::IItemsFacade>();
}

Engine::Task<> FillOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The asset is held by its general type; one that is not item data becomes null here and ends in
  // the same error as a missing asset.
  auto* data = dynamic_cast<Scriptables::Items::IItemData*>(fillableAsset.get());
  Engine::GameObject* item = data ? itemsFacade->GetGameplayItem(data->Name(), false, false) : nullptr;
  // Looked up again at each use, and overwritten with null on failure, so a pointer from an
  // earlier use is not filled by mistake.
  fillable = item ? item->GetComponent<IFillable>() : nullptr;
  // One exit for three failures: no usable asset, no item under that name, or an item without an
  // IFillable.
  if (!fillable) {
    Engine::Debug::LogError("No se ha encontrado el fillable...");
    return Done();
  }
  Engine::Debug::Log("Fill on interact!");
  fillable->Fill(fillEventName);
  return Done();
}

void FillOnInteract::Reflect(Engine::TypeBuilder<FillOnInteract>& t) {
  t.Field("fillableAsset", &FillOnInteract::fillableAsset).Field("fillEventName", &FillOnInteract::fillEventName);
}

BRASK_REGISTER_COMPONENT(FillOnInteract);

// --- DropAndDeactivateOnInteract
void DropAndDeactivateOnInteract::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

Engine::Task<> DropAndDeactivateOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The hands do the whole job; whether they carry anything is not tested here but left to
  // OnConsumeItem.
  if (Player::IItemsGrabber* hands = player->ItemsGrabber()) hands->OnConsumeItem();
  return Done();
}

BRASK_REGISTER_COMPONENT(DropAndDeactivateOnInteract);

// --- ReplaceMeshOnInteract
void ReplaceMeshOnInteract::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
}

// The item stays in the hands, and nothing is remembered here, so each use calls Replace again.
Engine::Task<> ReplaceMeshOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Engine::GameObject* object = ItemObject(CarriedItem(*player)))
    if (auto* replaceable = object->GetComponent<Items::IReplaceable>()) replaceable->Replace();
  return Done();
}

BRASK_REGISTER_COMPONENT(ReplaceMeshOnInteract);

}  // namespace Orvalis::Game::Interaction
