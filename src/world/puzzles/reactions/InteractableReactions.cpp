/*
 * Turns raises of a checkable event into enabled states of interactables, through the handlers
 * that CheckableEventReaction adds at start. Three of the classes follow an authored reference and
 * one searches its own object; in both cases the target is fetched at the raise, and a missing one
 * makes the raise do nothing. The classes that also answer failures send both outcomes through a
 * Set method, so the state is already chosen when the code here runs.
 */
#include "world/puzzles/reactions/InteractableReactions.h"

#include "interaction/IInteractable.h"
#include "interaction/Interactable.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/hud/InteractableHUD.h"

namespace Orvalis::Game::Environment {

void EnableInteractableOnAchieveCheckableEvent::OnAchieved() {
  if (Interaction::Interactable* target = interactable.Get()) target->SetEnabled(true);
}

void DisableInteractableOnAchieveCheckableEvent::OnAchieved() {
  // Goes through the IInteractable interface, so it is not tied to the concrete Interactable that
  // the other reactions here reference.
  if (auto* own = gameObject().GetComponent<Interaction::IInteractable>()) own->SetEnabled(false);
}

void EnableOrDisableInteractableOnAchieveOrFailCheckableEvent::Set(bool enabled) {
  if (Interaction::Interactable* target = interactable.Get()) target->SetEnabled(enabled);
}

// The argument is the final state, not the outcome: with `activeOnAchieve` false, an achieve
// passes false and a fail passes true.
void ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent::Set(bool active) {
  Interaction::Interactable* target = interactable.Get();
  if (!target) return;
  Engine::GameObject& object = target->gameObject();
  if (auto* collider = object.GetComponent<Engine::Collider>()) collider->SetEnabled(active);
  // The anchor and its trigger are both optional; without either, the interactable itself is still
  // switched below.
  if (auto* anchor = object.GetComponentInChildren<Player::InteractableHUD>(true))
    if (Engine::Collider* trigger = anchor->Collider()) trigger->SetEnabled(active);
  target->SetEnabled(active);
}

void EnableInteractableOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<EnableInteractableOnAchieveCheckableEvent>& t) {
  // The Base call brings in `eventToCheckName`, without which the reaction would have no authored
  // event to bind to.
  t.Base<CheckableEventReaction>().Field("interactable", &EnableInteractableOnAchieveCheckableEvent::interactable);
}
void DisableInteractableOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<DisableInteractableOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>();
}
void EnableOrDisableInteractableOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<EnableOrDisableInteractableOnAchieveOrFailCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("interactable",
                                         &EnableOrDisableInteractableOnAchieveOrFailCheckableEvent::interactable);
}
void ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("interactable", &ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent::interactable)
      .Field("activeOnAchieve", &ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent::activeOnAchieve)
      .Field("achieveEnabled", &ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent::achieveEnabled)
      .Field("failEnabled", &ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent::failEnabled);
}

// The concrete reactions are registered one by one; a new class in this group needs its own line
// and its own Reflect.
BRASK_REGISTER_COMPONENT(EnableInteractableOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(DisableInteractableOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(EnableOrDisableInteractableOnAchieveOrFailCheckableEvent);
BRASK_REGISTER_COMPONENT(ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent);

}  // namespace Orvalis::Game::Environment
