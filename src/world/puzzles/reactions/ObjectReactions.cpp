/*
 * Sets the active flags of authored scene objects when a checkable event is achieved or, for some
 * classes, fails. The base class adds the handlers, and each handler reads its references at the
 * raise, so an object that is gone or unset is passed over without affecting the others. The
 * classes differ in how the new flag is found: fixed, authored, negated on a fail, or derived from
 * the object's current state. Only the last kind gives different results when the same outcome is
 * raised repeatedly.
 */
#include "world/puzzles/reactions/ObjectReactions.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void ActiveObjectOnAchieveCheckableEvent::OnAchieved() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(setEnabledState);
}

// One-way: nothing in this reaction turns the object on again, and a further raise just sets the
// same flag.
void DeactivateObjectOnAchieveCheckableEvent::OnAchieved() {
  if (Engine::GameObject* target = objectToDeactivate.Get()) target->SetActive(false);
}

void ActiveObjectsOnAchieveCheckableEvent::OnAchieved() {
  for (const auto& object : objectsToActive) {
    Engine::GameObject* target = object.Get();
    if (!target) continue;
    // The test asks about the hierarchy but SetActive changes the object's own flag. An object
    // whose own flag is on below an inactive parent therefore counts as inactive, is set to true
    // again and is not toggled off. With one active and one inactive object listed, a raise swaps
    // them when `disactiveIfActived` is set and leaves both on when it is not.
    if (!target->ActiveInHierarchy())
      target->SetActive(true);
    else if (disactiveIfActived)
      target->SetActive(false);
  }
}

void ActiveObjectOnTransformOnAchieveCheckableEvent::OnAchieved() {
  Engine::GameObject* target = objectToActive.Get();
  if (!target) return;
  // The pose is optional: without a transform the object stays where it is and still gets its
  // flag. Placing it first means that an object being switched on becomes active at its new place.
  if (Engine::Transform* where = transformWhereActive.Get())
    target->transform().SetPositionAndRotation(where->Position(), where->Rotation());
  target->SetActive(active);
}

// Receives the finished flag: with `activeOnAchieve` false, an achieve arrives as false and a fail
// as true.
void ActiveOrUnactiveOnAchieveOrFailCheckableEvent::Set(bool value) {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(value);
}

void ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent::Set(bool value) {
  // The same value goes to the whole list regardless of current states, so mixed objects end up
  // equal; an unset entry is skipped and the rest still follow.
  for (const auto& object : objectsToActive)
    if (Engine::GameObject* target = object.Get()) target->SetActive(value);
}

void SwitchBetweenObjectsOnAchieveCheckableEvent::OnAchieved() {
  // The two references are independent, so one may be left unset. If both name the same object, it
  // ends up inactive, because the deactivation runs second.
  if (Engine::GameObject* on = objectToActive.Get()) on->SetActive(true);
  if (Engine::GameObject* off = objectToUnactive.Get()) off->SetActive(false);
}

void SwitchGameObjectOnAchieveOrFailCheckableEvent::OnAchieved() {
  Engine::Debug::Log("Event checkable " + eventToCheckName + " achieved!");
  Engine::GameObject* target = objectToSwitchActiveState.Get();
  if (!target) return;
  // The flip reads the object's own flag, the one SetActive writes, so it alternates even below an
  // inactive parent. From off, two achieves in a row give on, then off; without the flip mode both
  // give on.
  target->SetActive(alwaysSwitchActiveState ? !target->ActiveSelf() : true);
}

void SwitchGameObjectOnAchieveOrFailCheckableEvent::OnFailed() {
  Engine::Debug::Log("Event checkable " + eventToCheckName + " failed!");
  Engine::GameObject* target = objectToSwitchActiveState.Get();
  if (!target) return;
  // In flip mode a fail does exactly what an achieve does, so the result depends on the number of
  // raises and not on their kind: achieve then fail, starting from off, gives on and then off.
  target->SetActive(alwaysSwitchActiveState ? !target->ActiveSelf() : false);
}

void ActiveObjectOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ActiveObjectOnAchieveCheckableEvent>& t) {
  // The field names are strings separate from the members, so renaming a member does not rename
  // its field.
  t.Base<CheckableEventReaction>()
      .Field("objectToActive", &ActiveObjectOnAchieveCheckableEvent::objectToActive)
      .Field("setEnabledState", &ActiveObjectOnAchieveCheckableEvent::setEnabledState);
}
void DeactivateObjectOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<DeactivateObjectOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("objectToDeactivate", &DeactivateObjectOnAchieveCheckableEvent::objectToDeactivate);
}
void ActiveObjectsOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ActiveObjectsOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("objectsToActive", &ActiveObjectsOnAchieveCheckableEvent::objectsToActive)
      .Field("disactiveIfActived", &ActiveObjectsOnAchieveCheckableEvent::disactiveIfActived);
}
void ActiveObjectOnTransformOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<ActiveObjectOnTransformOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("objectToActive", &ActiveObjectOnTransformOnAchieveCheckableEvent::objectToActive)
      .Field("transformWhereActive", &ActiveObjectOnTransformOnAchieveCheckableEvent::transformWhereActive)
      .Field("active", &ActiveObjectOnTransformOnAchieveCheckableEvent::active);
}
void ActiveOrUnactiveOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<ActiveOrUnactiveOnAchieveOrFailCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("objectToActive", &ActiveOrUnactiveOnAchieveOrFailCheckableEvent::objectToActive)
      .Field("activeOnAchieve", &ActiveOrUnactiveOnAchieveOrFailCheckableEvent::activeOnAchieve);
}
void ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent>& t) {
  // The list is exposed as a single field, and `activeOnAchieve` applies to all its entries;
  // objects that need opposite states need separate reactions.
  t.Base<CheckableEventReaction>()
      .Field("objectsToActive", &ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent::objectsToActive)
      .Field("activeOnAchieve", &ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent::activeOnAchieve);
}
void SwitchBetweenObjectsOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<SwitchBetweenObjectsOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("objectToActive", &SwitchBetweenObjectsOnAchieveCheckableEvent::objectToActive)
      .Field("objectToUnactive", &SwitchBetweenObjectsOnAchieveCheckableEvent::objectToUnactive);
}
void SwitchGameObjectOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<SwitchGameObjectOnAchieveOrFailCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("objectToSwitchActiveState", &SwitchGameObjectOnAchieveOrFailCheckableEvent::objectToSwitchActiveState)
      .Field("alwaysSwitchActiveState", &SwitchGameObjectOnAchieveOrFailCheckableEvent::alwaysSwitchActiveState);
}

// A new reaction declared in the header has to be added here too, next to its Reflect above.
BRASK_REGISTER_COMPONENT(ActiveObjectOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(DeactivateObjectOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ActiveObjectsOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ActiveObjectOnTransformOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ActiveOrUnactiveOnAchieveOrFailCheckableEvent);
BRASK_REGISTER_COMPONENT(ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent);
BRASK_REGISTER_COMPONENT(SwitchBetweenObjectsOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(SwitchGameObjectOnAchieveOrFailCheckableEvent);

}  // namespace Orvalis::Game::Environment
