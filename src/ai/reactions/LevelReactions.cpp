/*
 * Connects enemy deaths, sightings, AI switching and animation events with checkable events,
 * movement orders, interactables and weapon fire. Components that need the checkable events
 * provider get it in Inject, which must run before Start or an animation event uses it. Those that
 * listen subscribe in Start and hold the subscriptions as members, while their handlers resolve
 * configured references only when the event arrives. The two animation-event components subscribe
 * to nothing; their methods are registered by name during static initialisation at the end.
 */
#include "ai/reactions/LevelReactions.h"

#include "ai/controller/EnemyDisabler.h"
#include "ai/controller/IEnclosableEnemy.h"
#include "ai/damage/IKillable.h"
#include "ai/movement/IEnemyWalker.h"
#include "ai/movement/ILocationChanger.h"
#include "ai/senses/IEnemySeeTarget.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/weapons/EnemyWeapon.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

// --- deaths ---

void AchieveCheckableEventOnEnemiesAreDead::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// The list must be filled before this runs. Enemies set later would change the count that
// OnEnemyKilled waits for, but would get no subscription here.
void AchieveCheckableEventOnEnemiesAreDead::Start() {
  for (const auto& enemy : enemiensGameObjects)
    if (Engine::GameObject* go = enemy.Get())
      if (auto* killable = go->GetComponent<IKillable>())
        onKilled.push_back(killable->OnBeKilled.Add([this] { OnEnemyKilled(); }));
}

// Counts kill signals, not distinct enemies. With three listed objects the first two signals raise
// the counter to 1 and 2 and return, and the third reaches 3 and goes on to the event. The counter
// is not reset, so a fourth signal passes the test as well and achieveEventJustOnce decides what
// it does.
void AchieveCheckableEventOnEnemiesAreDead::OnEnemyKilled() {
  ++enemiesKilled;
  if (enemiesKilled < static_cast<int>(enemiensGameObjects.size())) return;
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCheatName);
  // The event itself is asked, so an achievement made by some other component also counts as the
  // one allowed.
  if (achieveEventJustOnce && event->Achieved()) return;
  event->Achieve();
}

// --- interactable while the AI is off ---

void EnableInteractableOnDisableAI::Set(Interaction::Interactable* target, EnemyDisabler* disabler) {
  // Only stores the references. Start does the subscribing, so a pair set after it does not move
  // the subscriptions to the new objects.
  interactable = target;
  enemyDisabler = disabler;
}

// Subscribes first and sets the starting state last. Without an interactable nothing is wired;
// without a disabler the interactable is still disabled at the end, and nothing here enables it
// again.
void EnableInteractableOnDisableAI::Start() {
  Interaction::Interactable* target = interactable.Get();
  if (!target) return;
  if (EnemyDisabler* disabler = enemyDisabler.Get()) {
    // The handler resolves the reference again instead of capturing target, so an interactable
    // that is no longer there is skipped.
    onDisable = disabler->OnDisableAI.Add([this] {
      if (Interaction::Interactable* i = interactable.Get()) i->SetEnabled(true);
    });
    onEnable = disabler->OnEnableAI.Add([this] {
      if (Interaction::Interactable* i = interactable.Get()) i->SetEnabled(false);
    });
  }
  // Stop resets this very subscription from within its own callback, so it relies on the event
  // allowing removal while it is being raised.
  onInteract = target->OnInteract.Add([this] { Stop(); });
  if (auto* grabbable = target->GetComponent<Interaction::IGrabbable>())
    onGrab = grabbable->OnGrab.Add([this] { Stop(); });
  // Assumes the AI is running at this point; the disabler's current state is not queried.
  target->SetEnabled(false);
}

// Dropping the first two keeps later AI switching from changing an item the player has already
// used. The last two go as well because one use is enough. onGrab is empty when the interactable
// has no IGrabbable.
void EnableInteractableOnDisableAI::Stop() {
  onDisable.Reset();
  onEnable.Reset();
  onInteract.Reset();
  onGrab.Reset();
}

// --- sending and calling enemies ---

void MoveEnemyToPositionOnSeePlayer::Set(std::vector<Engine::Ref<Engine::GameObject>> enemies,
                                         Engine::Transform* where, Location location) {
  // The values are read at each sighting, so a call after Start takes effect from the next one.
  enemiesToMove = std::move(enemies);
  transformWhereMove = where;
  locationWhereMove = location;
}

// Looked up before Start, which subscribes through this pointer and does nothing when the object
// has no eyes.
void MoveEnemyToPositionOnSeePlayer::Awake() { enemySeeTarget = GetComponent<IEnemySeeTarget>(); }

void MoveEnemyToPositionOnSeePlayer::Start() {
  if (!enemySeeTarget) return;
  onSeen = enemySeeTarget->OnTargetSeen.Add([this] {
    // Checked once before the loop because the walk below takes the transform by reference.
    Engine::Transform* where = transformWhereMove.Get();
    if (!where) return;
    for (const auto& enemy : enemiesToMove) {
      Engine::GameObject* go = enemy.Get();
      if (!go) continue;
      // Both are needed: the changer tells where the enemy is now, the walker carries out the
      // move.
      auto* changer = go->GetComponent<ILocationChanger>();
      auto* walker = go->GetComponent<IEnemyWalker>();
      // The walk is not awaited, so the loop reaches the next enemy without waiting for this one
      // to arrive. Until the enemy's location changes to the wanted one, a further sighting orders
      // the walk again.
      if (changer && walker && changer->Location() != locationWhereMove)
        walker->MoveToTransform(*where, locationWhereMove).Forget();
    }
  });
}

void CallEnemyToPositionOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void CallEnemyToPositionOnAchieveCheckableEvent::SetPlace(Engine::Transform* value) { OnCallGoToPosition = value; }

void CallEnemyToPositionOnAchieveCheckableEvent::Start() {
  // Holding the shared pointer keeps the event object alive for as long as this component listens
  // to it. Start does not ask whether the event is already achieved; it relies on OnAchieve alone.
  watched = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  onAchieve = watched->OnAchieve.Add([this] {
    // Enemy and place are looked up at each achievement, so a place that has moved since Start
    // gives its current position.
    auto* enemy = GetComponent<IEnclosableEnemy>();
    Engine::Transform* where = OnCallGoToPosition.Get();
    if (enemy && where) enemy->CallToPosition(where->Position());
  });
}

void FreeEnemyOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FreeEnemyOnAchieveCheckableEvent::Start() {
  watched = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  // Works without a transform, so there is no empty case to test: a point left unconfigured is the
  // origin (0, 0, 0).
  onAchieve = watched->OnAchieve.Add([this] {
    if (auto* enemy = GetComponent<IEnclosableEnemy>()) enemy->CallToPosition(OnFreeGoToPosition);
  });
}

// --- animation events ---

void AchieveCheckableEventFromAnimationEvent::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

// Joins prefix and text without a separator: with eventNameCode "Gate" and the text "Open" it
// looks up "GateOpen". It achieves on each call and does not ask whether the event was achieved
// before.
void AchieveCheckableEventFromAnimationEvent::AchieveEvent(const std::string& eventName) {
  checkableEventsProvider->GetCheckableEvent(eventNameCode + eventName)->Achieve();
}

void ShootWeaponFromAnimationEvent::SetEnemyWeapon(Interaction::Weapons::EnemyWeapon* value) { enemyWeapon = value; }

void ShootWeaponFromAnimationEvent::ShootWeapon() {
  // An empty weapon reference turns the animation event into a no-op.
  if (Interaction::Weapons::EnemyWeapon* weapon = enemyWeapon.Get()) weapon->Shoot();
}

// --- registration ---

void AchieveCheckableEventOnEnemiesAreDead::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEnemiesAreDead>& t) {
  t.Field("enemiensGameObjects", &AchieveCheckableEventOnEnemiesAreDead::enemiensGameObjects)
      .Field("eventToAchieveOnCheatName", &AchieveCheckableEventOnEnemiesAreDead::eventToAchieveOnCheatName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnEnemiesAreDead::achieveEventJustOnce);
}
void EnableInteractableOnDisableAI::Reflect(Engine::TypeBuilder<EnableInteractableOnDisableAI>& t) {
  t.Field("interactable", &EnableInteractableOnDisableAI::interactable)
      .Field("enemyDisabler", &EnableInteractableOnDisableAI::enemyDisabler);
}
void MoveEnemyToPositionOnSeePlayer::Reflect(Engine::TypeBuilder<MoveEnemyToPositionOnSeePlayer>& t) {
  t.Field("enemiesToMove", &MoveEnemyToPositionOnSeePlayer::enemiesToMove)
      .Field("transformWhereMove", &MoveEnemyToPositionOnSeePlayer::transformWhereMove)
      .Field("locationWhereMove", &MoveEnemyToPositionOnSeePlayer::locationWhereMove);
}
void CallEnemyToPositionOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<CallEnemyToPositionOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &CallEnemyToPositionOnAchieveCheckableEvent::eventToCheckName)
      .Field("OnCallGoToPosition", &CallEnemyToPositionOnAchieveCheckableEvent::OnCallGoToPosition);
}
void FreeEnemyOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<FreeEnemyOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &FreeEnemyOnAchieveCheckableEvent::eventToCheckName)
      .Field("OnFreeGoToPosition", &FreeEnemyOnAchieveCheckableEvent::OnFreeGoToPosition);
}
void AchieveCheckableEventFromAnimationEvent::Reflect(
    Engine::TypeBuilder<AchieveCheckableEventFromAnimationEvent>& t) {
  t.Field("eventNameCode", &AchieveCheckableEventFromAnimationEvent::eventNameCode);
}
void ShootWeaponFromAnimationEvent::Reflect(Engine::TypeBuilder<ShootWeaponFromAnimationEvent>& t) {
  t.Field("enemyWeapon", &ShootWeaponFromAnimationEvent::enemyWeapon);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnEnemiesAreDead);
BRASK_REGISTER_COMPONENT(EnableInteractableOnDisableAI);
BRASK_REGISTER_COMPONENT(MoveEnemyToPositionOnSeePlayer);
BRASK_REGISTER_COMPONENT(CallEnemyToPositionOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(FreeEnemyOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventFromAnimationEvent);
BRASK_REGISTER_COMPONENT(ShootWeaponFromAnimationEvent);

// The variable exists only so that its initialiser runs the registrations at start-up, before an
// animation can raise these events. The strings must match the event names used in the animations;
// renaming a method does not rename its event.
[[maybe_unused]] static const bool levelEventsRegistered = [] {
  Engine::AnimationEvents::Register<AchieveCheckableEventFromAnimationEvent>(
      "AchieveEvent", &AchieveCheckableEventFromAnimationEvent::AchieveEvent);
  Engine::AnimationEvents::Register<ShootWeaponFromAnimationEvent>("ShootWeapon",
                                                                   &ShootWeaponFromAnimationEvent::ShootWeapon);
  return true;
}();

}  // namespace Orvalis::Game::IA
