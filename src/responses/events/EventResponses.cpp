/*
 * Carries out the component responses that run when an object is used, and registers each one with
 * its authored fields. Most finish their work inside DoOnInteract and return a completed task; the
 * two with a delay are coroutines whose task ends after the wait. The event responses look up a
 * named event through an injected provider at each use, so Inject has to run first, while the
 * others act on authored references and do nothing when one is unset. No response uses its
 * cancellation token. What has to be remembered between uses sits in the component itself, as a
 * flag or a position.
 */
#include "ai/reactions/IEnemyObjectShowerSetter.h"
#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneConnector.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "interaction/Interactable.h"
#include "interaction/Selectable.h"
#include "interaction/items/ICollisionable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "responses/events/AchieveCheckableEventOnInteract.h"
#include "responses/events/AchieveCheckableEventWithDelayOnInteract.h"
#include "responses/events/CheckRotationStateOnInteract.h"
#include "responses/events/CheckTransformInsideTriggerOnInteract.h"
#include "responses/events/DisableInteractableOnInteract.h"
#include "responses/events/EnableCollisionDetectionOnInteract.h"
#include "responses/events/EnableConnectorOnInteract.h"
#include "responses/events/EnableInteractableOnInteract.h"
#include "responses/events/EnableMultipleInteractableOnInteract.h"
#include "responses/events/FailCheckableEventOnInteract.h"
#include "responses/events/SetEnemyObjectShowerOnInteract.h"
#include "responses/events/UnselectOnInteract.h"
#include "responses/events/UpdateZoneTriggerOnInteract.h"

namespace Orvalis::Game::Interaction {

// Works from the state of the event, not from a memory of its own: if something fails the event
// later, the next use achieves it again even with achieveEventJustOnce set. The lookup result is
// used without a null check, so the authored name has to lead to an event.
Engine::Task<> AchieveCheckableEventOnInteract::DoOnInteract(Engine::CancellationToken) {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnInteractName);
  if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
  return Engine::Task<>::CompletedTask();
}

// Keeps a plain pointer to a provider this component does not own, so the provider has to outlive
// it.
void AchieveCheckableEventOnInteract::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnInteract::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnInteract>& t) {
  t.Field("eventToAchieveOnInteractName", &AchieveCheckableEventOnInteract::eventToAchieveOnInteractName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnInteract::achieveEventJustOnce);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnInteract);

// A coroutine, so its task stays unfinished through the delay and the event is reached only after
// it. With achieveEventJustOnce off, each use starts its own wait and achieves the event at the
// end of it.
Engine::Task<> AchieveCheckableEventWithDelayOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (achieveEventJustOnce && achieved) co_return;
  // Set before the wait, not after: with a delay of 5, a second use at second 2 already finds the
  // flag and returns at once instead of starting another wait.
  achieved = true;
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(delay));
  co_await wait;
  // The event is looked up only now, and its state is not tested, so Achieve is called even if
  // something else achieved it during the wait.
  checkableEventsProvider->GetCheckableEvent(eventToAchieveOnInteractName)->Achieve();
}

void AchieveCheckableEventWithDelayOnInteract::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

// The achieved flag is left out because it is run-time state, not authored data.
void AchieveCheckableEventWithDelayOnInteract::Reflect(Engine::TypeBuilder<AchieveCheckableEventWithDelayOnInteract>& t) {
  t.Field("eventToAchieveOnInteractName", &AchieveCheckableEventWithDelayOnInteract::eventToAchieveOnInteractName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventWithDelayOnInteract::achieveEventJustOnce)
      .Field("delay", &AchieveCheckableEventWithDelayOnInteract::delay);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventWithDelayOnInteract);

// Mirror of the achieving response: with failEventJustOnce set, an event that is not achieved is
// left alone, while with it off Fail is called at each use, whatever the state.
Engine::Task<> FailCheckableEventOnInteract::DoOnInteract(Engine::CancellationToken) {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToFailOnInteractName);
  if (!failEventJustOnce || event->Achieved()) event->Fail();
  return Engine::Task<>::CompletedTask();
}

void FailCheckableEventOnInteract::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FailCheckableEventOnInteract::Reflect(Engine::TypeBuilder<FailCheckableEventOnInteract>& t) {
  t.Field("eventToFailOnInteractName", &FailCheckableEventOnInteract::eventToFailOnInteractName)
      .Field("failEventJustOnce", &FailCheckableEventOnInteract::failEventJustOnce);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnInteract);

// The upper bound is exclusive, so the draw gives 0, 1 or 2 and replaces the initial 1. No event
// is touched here: a part that starts at 0 achieves its event only after a full round of four
// uses.
void CheckRotationStateOnInteract::Start() { currentID = Engine::Random::Range(0, 3); }

Engine::Task<> CheckRotationStateOnInteract::DoOnInteract(Engine::CancellationToken) {
  // Steps first and compares afterwards, wrapping 4 back to 0. From a start of 2, the first use
  // gives 3 and the second gives 0, which achieves the event; a third gives 1 and fails it.
  if (++currentID >= 4) currentID = 0;
  auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCorrect);
  if (currentID == correctID) {
    Engine::Debug::Log("achieve rotation event");
    // Both branches test the state first, so the event is told only of real changes; steps between
    // two wrong positions leave it alone.
    if (!event->Achieved()) event->Achieve();
  } else if (event->Achieved()) {
    Engine::Debug::Log("fail rotation event");
    event->Fail();
  }
  return Engine::Task<>::CompletedTask();
}

void CheckRotationStateOnInteract::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void CheckRotationStateOnInteract::Reflect(Engine::TypeBuilder<CheckRotationStateOnInteract>& t) {
  t.Field("eventToAchieveOnCorrect", &CheckRotationStateOnInteract::eventToAchieveOnCorrect);
}

BRASK_REGISTER_COMPONENT(CheckRotationStateOnInteract);

Engine::Task<> CheckTransformInsideTriggerOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::Collider* trigger = triggerToCheck.Get();
  Engine::Transform* target = transformToCheck.Get();
  Environment::IChecker* signal = checker.Get();
  // The null tests have to stay ahead of the bounds test, which dereferences two of the pointers.
  // Only the target's position counts, not its size. As the bounds are axis-aligned, a turned box
  // collider accepts points outside its own shape: a square of side 2 turned by 45 degrees has
  // bounds about 2.83 wide.
  if (trigger && target && signal && trigger->Bounds().Contains(target->Position())) signal->Check();
  return Engine::Task<>::CompletedTask();
}

void CheckTransformInsideTriggerOnInteract::Reflect(Engine::TypeBuilder<CheckTransformInsideTriggerOnInteract>& t) {
  t.Field("triggerToCheck", &CheckTransformInsideTriggerOnInteract::triggerToCheck)
      .Field("transformToCheck", &CheckTransformInsideTriggerOnInteract::transformToCheck)
      .Field("checker", &CheckTransformInsideTriggerOnInteract::checker);
}

BRASK_REGISTER_COMPONENT(CheckTransformInsideTriggerOnInteract);

Engine::Task<> EnableInteractableOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Interactable* target = interactable.Get()) target->SetEnabled(true);
  return Engine::Task<>::CompletedTask();
}

void EnableInteractableOnInteract::Reflect(Engine::TypeBuilder<EnableInteractableOnInteract>& t) {
  t.Field("interactable", &EnableInteractableOnInteract::interactable);
}

BRASK_REGISTER_COMPONENT(EnableInteractableOnInteract);

Engine::Task<> DisableInteractableOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Interactable* target = interactable.Get()) target->SetEnabled(false);
  return Engine::Task<>::CompletedTask();
}

void DisableInteractableOnInteract::Reflect(Engine::TypeBuilder<DisableInteractableOnInteract>& t) {
  t.Field("interactable", &DisableInteractableOnInteract::interactable);
}

BRASK_REGISTER_COMPONENT(DisableInteractableOnInteract);

Engine::Task<> EnableMultipleInteractableOnInteract::DoOnInteract(Engine::CancellationToken) {
  // An unset entry is skipped and the rest of the list is still switched on.
  for (const Engine::Ref<Interactable>& each : interactables)
    if (Interactable* target = each.Get()) target->SetEnabled(true);
  return Engine::Task<>::CompletedTask();
}

void EnableMultipleInteractableOnInteract::Reflect(Engine::TypeBuilder<EnableMultipleInteractableOnInteract>& t) {
  t.Field("interactables", &EnableMultipleInteractableOnInteract::interactables);
}

BRASK_REGISTER_COMPONENT(EnableMultipleInteractableOnInteract);

void UnselectOnInteract::Awake() {
  // An authored reference wins; the object's own component is only the fallback. If there is none
  // either, the reference stays empty and a use does nothing.
  if (!selectable) selectable = GetComponent<Selectable>();
}

Engine::Task<> UnselectOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Selectable* target = selectable.Get()) target->Unselect();
  return Engine::Task<>::CompletedTask();
}

void UnselectOnInteract::Reflect(Engine::TypeBuilder<UnselectOnInteract>& t) {
  t.Field("selectable", &UnselectOnInteract::selectable);
}

BRASK_REGISTER_COMPONENT(UnselectOnInteract);

Engine::Task<> EnableConnectorOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The setter is called only on a connector that is still off, so repeated uses do not trigger it
  // again.
  if (IA::IZoneConnector* target = connector.Get())
    if (!target->ConnectorEnabled()) target->SetConnectorEnabled(true);
  return Engine::Task<>::CompletedTask();
}

void EnableConnectorOnInteract::Reflect(Engine::TypeBuilder<EnableConnectorOnInteract>& t) {
  // This keeps the field bound to its authored value, although DoOnInteract does not consult it.
  t.Field("connector", &EnableConnectorOnInteract::connector)
      .Field("disactiveIfActived", &EnableConnectorOnInteract::disactiveIfActived);
}

BRASK_REGISTER_COMPONENT(EnableConnectorOnInteract);

Engine::Task<> UpdateZoneTriggerOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (IA::ILocationTrigger* target = zoneTrigger.Get()) target->UpdateWps();
  return Engine::Task<>::CompletedTask();
}

void UpdateZoneTriggerOnInteract::Reflect(Engine::TypeBuilder<UpdateZoneTriggerOnInteract>& t) {
  t.Field("zoneTrigger", &UpdateZoneTriggerOnInteract::zoneTrigger);
}

BRASK_REGISTER_COMPONENT(UpdateZoneTriggerOnInteract);

Engine::Task<> SetEnemyObjectShowerOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (IA::IEnemyObjectShowerSetter* setter = enemyObjectShowerSetter.Get()) setter->SetObjectShower();
  return Engine::Task<>::CompletedTask();
}

void SetEnemyObjectShowerOnInteract::Reflect(Engine::TypeBuilder<SetEnemyObjectShowerOnInteract>& t) {
  t.Field("enemyObjectShowerSetter", &SetEnemyObjectShowerOnInteract::enemyObjectShowerSetter);
}

BRASK_REGISTER_COMPONENT(SetEnemyObjectShowerOnInteract);

// Only ever switches the events on, so a repeated use waits again and sets the same value.
Engine::Task<> EnableCollisionDetectionOnInteract::DoOnInteract(Engine::CancellationToken) {
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(detectCollisionsDelay));
  co_await wait;
  // The object may be destroyed during the wait, so this test has to come before GetComponent
  // touches it.
  if (IsDestroyed()) co_return;
  if (auto* collisionable = GetComponent<ICollisionable>()) collisionable->SetFireEventsEnabled(true);
}

void EnableCollisionDetectionOnInteract::Inject(Engine::Resolver& r) {
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void EnableCollisionDetectionOnInteract::Reflect(Engine::TypeBuilder<EnableCollisionDetectionOnInteract>& t) {
  t.Field("detectCollisionsDelay", &EnableCollisionDetectionOnInteract::detectCollisionsDelay);
}

BRASK_REGISTER_COMPONENT(EnableCollisionDetectionOnInteract);

}  // namespace Orvalis::Game::Interaction
