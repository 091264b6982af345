/*
 * Takes an item from a source on the spawner's object, activates it and sets it in place, with the
 * trigger (interaction, event or waking) being the main difference between the spawners. A missing
 * source or item ends the spawn with a warning instead of a crash. Work that spans time runs as
 * coroutines, which test for destruction after each wait before they touch members again. The
 * touch components at the end work on objects already in the world: one flies a collectable to the
 * player, the other pushes and turns a list of objects.
 */
#include "world/environment/AppearingItems.h"

#include <cmath>

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/Milliseconds.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/ICollectable.h"
#include "interaction/items/ICollisionable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Environment {

namespace {

using Utils::Milliseconds;

void Place(Engine::Transform& item, const Engine::Transform& spawner, const Engine::Transform* spawnPoint,
           bool spawnInProceduralPoint) {
  // The procedural flag wins even when a spawn point is set. A spawner at (2, 1, 3) then puts the
  // item at (2, 1.5, 3), and the item's rotation is not touched.
  if (!spawnPoint || spawnInProceduralPoint) {
    item.SetPosition(spawner.Position() + glm::vec3(0.0f, 0.5f, 0.0f));
    return;
  }
  item.SetPosition(spawnPoint->Position());
  item.SetEulerAngles(spawnPoint->EulerAngles());
}

void SetKinematic(Engine::GameObject& item, bool kinematic) {
  // An item without ICollisionable is left as it is; that is not treated as an error.
  if (auto* collisionable = item.GetComponent<Interaction::ICollisionable>()) collisionable->SetKinematic(kinematic);
}

// The source's item, or null with a line naming the spawner.
Engine::GameObject* TakeItem(Interaction::IAppearItemSource* source, const Engine::Component& spawner) {
  // A missing source and a source without an item both end as null, so callers need a single test;
  // the warning's suffix tells the two apart.
  Engine::GameObject* item = source ? source->GetItem() : nullptr;
  if (!item)
    Engine::Debug::LogWarning(fmt::format("{}: {} has no item to spawn{}", spawner.Name(), spawner.TypeName(),
                                          source ? "" : " (no item source on its object)"));
  return item;
}

}  // namespace

// --- spawned on interaction ---

void SpawnItemOnInteract::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

// Looked up once and kept. A null result is accepted here and reported by TakeItem when a spawn is
// tried.
void SpawnItemOnInteract::Awake() { appearItemSource = GetComponent<Interaction::IAppearItemSource>(); }

Engine::Task<> SpawnItemOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The delay takes no token: the spawn belongs to the spawner and ends with it.
  Engine::Task<> wait = timeAdapter->Delay(Milliseconds(spawnDelay));
  co_await wait;
  // The spawner can be destroyed during the delay, and everything below reads its members.
  if (IsDestroyed()) co_return;
  Engine::GameObject* item = TakeItem(appearItemSource, *this);
  if (!item) co_return;
  // Parenting comes before Place, so the position written there is final whatever the change of
  // parent did to the item.
  if (Engine::Transform* inside = spawnInsideTransform.Get()) item->transform().SetParent(inside, true);
  item->SetActive(true);
  Place(item->transform(), transform(), spawnPoint.Get(), spawnInProceduralPoint);
  // Set after placing, so that a body released to physics starts from its spawn pose and not from
  // where the source kept it.
  SetKinematic(*item, setKinematicOfItemTo);
  if (disableObject) gameObject().SetActive(false);
}

void SpawnItemOnInteract::Reflect(Engine::TypeBuilder<SpawnItemOnInteract>& t) {
  t.Field("spawnInProceduralPoint", &SpawnItemOnInteract::spawnInProceduralPoint)
      .Field("spawnPoint", &SpawnItemOnInteract::spawnPoint)
      .Field("spawnInsideTransform", &SpawnItemOnInteract::spawnInsideTransform)
      .Field("spawnDelay", &SpawnItemOnInteract::spawnDelay)
      .Field("disableObject", &SpawnItemOnInteract::disableObject)
      .Field("setKinematicOfItemTo", &SpawnItemOnInteract::setKinematicOfItemTo);
}
BRASK_REGISTER_COMPONENT(SpawnItemOnInteract);

// --- spawned on an event ---

void SpawnItemOnAchieveEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void SpawnItemOnAchieveEvent::Awake() {
  appearItemSource = GetComponent<Interaction::IAppearItemSource>();
  // The provider is needed already in Awake, so injection must precede it. The subscription is
  // dropped only on destruction: a spawner that has deactivated its own object through
  // `disableObject` still answers the next achievement.
  onAchieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { Spawn(); });
}

void SpawnItemOnAchieveEvent::OnDestroy() { onAchieve.Reset(); }

// Runs once per achievement with no guard of its own, so whether a repeat brings a new item or
// moves the same one depends on what the source returns. The kinematic state is left alone here.
void SpawnItemOnAchieveEvent::Spawn() {
  Engine::GameObject* item = TakeItem(appearItemSource, *this);
  if (!item) return;
  item->SetActive(true);
  Place(item->transform(), transform(), spawnPoint.Get(), spawnInProceduralPoint);
  if (disableObject) gameObject().SetActive(false);
}

void SpawnItemOnAchieveEvent::Reflect(Engine::TypeBuilder<SpawnItemOnAchieveEvent>& t) {
  t.Field("spawnInProceduralPoint", &SpawnItemOnAchieveEvent::spawnInProceduralPoint)
      .Field("spawnPoint", &SpawnItemOnAchieveEvent::spawnPoint)
      .Field("disableObject", &SpawnItemOnAchieveEvent::disableObject)
      .Field("eventToCheckName", &SpawnItemOnAchieveEvent::eventToCheckName);
}
BRASK_REGISTER_COMPONENT(SpawnItemOnAchieveEvent);

// --- spawned at a random spot ---

void SpawnItemOnRandomPositionOnStart::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void SpawnItemOnRandomPositionOnStart::Awake() {
  appearItemSource = GetComponent<Interaction::IAppearItemSource>();
  // Awake cannot wait, so the delayed spawn runs on its own and nobody observes its end.
  SpawnLater().Forget();
}

Engine::Task<> SpawnItemOnRandomPositionOnStart::SpawnLater() {
  Engine::Task<> wait = timeAdapter->Delay(Milliseconds(spawnDelay));
  co_await wait;
  // The spawner may be gone with its scene; its positions and item may be too.
  if (IsDestroyed()) co_return;
  // Without this test the draw below would index into an empty vector.
  if (availablePositions.empty()) {
    Engine::Debug::LogWarning(fmt::format("{}: 'availablePositions' is empty; no item is spawned", Name()));
    co_return;
  }
  // The upper bound of the integer range is exclusive: with 3 entries the draw gives 0, 1 or 2, so
  // the index stays inside the list.
  Engine::Transform* position =
      availablePositions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(availablePositions.size())))]
          .Get();
  // An entry can be present in the list while its object is not. There is no second draw, so this
  // spawner then spawns nothing.
  if (!position) {
    Engine::Debug::LogWarning(fmt::format("{}: the chosen entry of 'availablePositions' is missing; no item is spawned", Name()));
    co_return;
  }
  // The marker goes off before the item is asked for, so it disappears even when the source turns
  // out to have none.
  position->gameObject().SetActive(false);
  Engine::GameObject* item = TakeItem(appearItemSource, *this);
  if (!item) co_return;
  item->SetActive(true);
  SetKinematic(*item, setKinematicOfItemTo);
  if (disableObject) gameObject().SetActive(false);
  // Deactivating the marker does not destroy it, so its pose can still be read. No wait lies
  // between the deactivations and this point, so the placement completes in the same call.
  item->transform().SetPosition(position->Position());
  item->transform().SetEulerAngles(position->EulerAngles());
}

void SpawnItemOnRandomPositionOnStart::Reflect(Engine::TypeBuilder<SpawnItemOnRandomPositionOnStart>& t) {
  t.Field("spawnDelay", &SpawnItemOnRandomPositionOnStart::spawnDelay)
      .Field("disableObject", &SpawnItemOnRandomPositionOnStart::disableObject)
      .Field("setKinematicOfItemTo", &SpawnItemOnRandomPositionOnStart::setKinematicOfItemTo)
      .Field("availablePositions", &SpawnItemOnRandomPositionOnStart::availablePositions);
}
BRASK_REGISTER_COMPONENT(SpawnItemOnRandomPositionOnStart);

// --- collected on touch ---

void CollectOnTriggerEnter::Inject(Engine::Resolver& resolver) { audioProvider = &resolver.Resolve<Audio::IAudioProvider>(); }

// Stops a tween still attached to this transform, such as a flight begun before the object was
// disabled, from pulling it away once it is enabled again.
void CollectOnTriggerEnter::OnEnable() { Engine::KillTweensOf(transform()); }

void CollectOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  auto* controller = other.GetComponent<Engine::CharacterController>();
  // The controller must be on the touching collider's own object and the player on it or above it,
  // so other colliders belonging to the player do not collect.
  if (!controller || !other.GetComponentInParent<Player::IPlayer>()) return;
  // Checked before the collider is switched off, so an object with nothing to collect stays as it
  // was.
  if (!GetComponent<Interaction::Collectables::ICollectable>()) return;
  // With the collider off, a second entry during the flight cannot start another collection.
  if (auto* own = GetComponent<Engine::Collider>()) own->SetEnabled(false);
  // The position is copied at the moment of touch; the flight does not follow a player who walks
  // on.
  Collect(controller->transform().Position()).Forget();
}

Engine::Task<> CollectOnTriggerEnter::Collect(glm::vec3 playerPosition) {
  audioProvider->Play3DSoundAtTransform(audioName, &transform());
  // Only x and z come from the player: an item at (0, 1, 0) touched by a player at (3, 0, 4) flies
  // to (3, 1, 4).
  const glm::vec3 to(playerPosition.x, transform().Position().y, playerPosition.z);
  Engine::TweenHandle fly = Engine::DOMove(transform(), to, 0.25f)->SetEase(takeEaseAnimation).Handle();
  Engine::Task<> flying = Utils::Extensions::DOTweenExtensions::DOAsync(fly);
  co_await flying;
  if (IsDestroyed()) co_return;
  // Looked up again after the flight instead of being held across the wait, as the component may
  // have been removed meanwhile.
  if (auto* collectable = GetComponent<Interaction::Collectables::ICollectable>()) collectable->Collect();
}

void CollectOnTriggerEnter::Reflect(Engine::TypeBuilder<CollectOnTriggerEnter>& t) {
  t.Field("takeEaseAnimation", &CollectOnTriggerEnter::takeEaseAnimation).Field("audioName", &CollectOnTriggerEnter::audioName).Names(Engine::NameKind::SoundGroup);
}
BRASK_REGISTER_COMPONENT(CollectOnTriggerEnter);

// --- thrown off ---

void ObjectTransformToMove::Reflect(Engine::TypeBuilder<ObjectTransformToMove>& t) {
  // A plain struct, described so that list entries can be authored; it is not a component and so
  // is not registered as one.
  t.Field("objectToMove", &ObjectTransformToMove::objectToMove).Field("force", &ObjectTransformToMove::force);
}

void ThrowObjectsOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (!other.CompareTag(otherTag)) return;
  for (const ObjectTransformToMove& entry : objectsToThrow) {
    Engine::GameObject* object = entry.objectToMove.Get();
    // A missing entry is skipped and the rest of the list is still thrown.
    if (!object) continue;
    if (auto* body = object->GetComponent<Engine::Rigidbody>()) {
      // Must precede the force, since a kinematic body does not respond to forces.
      body->SetIsKinematic(false);
      // This mode spreads the push over the physics step and divides by mass: a force of 50 on a
      // mass of 2 with a 0.02 s step changes the velocity by 50 * 0.02 / 2 = 0.5.
      body->AddForce(entry.force, Engine::ForceMode::Force);
    }
    // Outside the body test, so an object without a Rigidbody gets no push but still turns. Each
    // axis is drawn separately, and each object gets its own angles.
    const glm::vec3 angles(Engine::Random::Range(0, 180), Engine::Random::Range(0, 180), Engine::Random::Range(0, 180));
    // Not awaited: the loop goes straight on, so all the turns start in the same call and run side
    // by side.
    Engine::DOLocalRotate(object->transform(), angles, 2.0f, Engine::RotateMode::Fast);
  }
}

void ThrowObjectsOnTriggerEnter::Reflect(Engine::TypeBuilder<ThrowObjectsOnTriggerEnter>& t) {
  t.Field("otherTag", &ThrowObjectsOnTriggerEnter::otherTag).Field("objectsToThrow", &ThrowObjectsOnTriggerEnter::objectsToThrow);
}
BRASK_REGISTER_COMPONENT(ThrowObjectsOnTriggerEnter);

}  // namespace Orvalis::Game::Environment

void MoveItemToThisTransfom::MoveItem() {
  Orvalis::Game::Interaction::AppearItemSource* source = appearItemSource.Get();
  Engine::GameObject* item = source ? source->GetItem() : nullptr;
  Engine::Transform* to = transformToMoveItem.Get();
  // Both ends are checked before anything is written, so a failed call leaves the item where it
  // was. If both are missing, the warning names the item.
  if (!item || !to) {
    Engine::Debug::LogWarning(fmt::format("{}: MoveItemToThisTransfom has no {} to move", Name(), item ? "place" : "item"));
    return;
  }
  // Only the pose changes: the item's parent and active state stay as they are, so an inactive
  // item remains inactive in its new place.
  item->transform().SetPosition(to->Position());
  item->transform().SetEulerAngles(to->EulerAngles());
}

void MoveItemToThisTransfom::Reflect(Engine::TypeBuilder<MoveItemToThisTransfom>& t) {
  t.Field("transformToMoveItem", &MoveItemToThisTransfom::transformToMoveItem)
      .Field("appearItemSource", &MoveItemToThisTransfom::appearItemSource);
}
BRASK_REGISTER_COMPONENT(MoveItemToThisTransfom);
