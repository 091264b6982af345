/*
 * Fans one interaction out to a list of interactables and then picks at most one follow-up entry.
 * Candidates are started without being awaited, whereas the follow-up is awaited and its answer
 * becomes the dispatcher's own. Checkable events gate both the candidates and the follow-ups, but
 * the follow-ups can also ask for an event that has not been achieved.
 */
#include "interaction/kinds/InteractableMultiple.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Interaction {

void InteractableMultiple::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void InteractableMultiple::Awake() { SetEnabled(enabledItem); }

bool InteractableMultiple::EventState(const std::string& name) const {
  return name.empty() || checkableEventsProvider->GetCheckableEvent(name)->Achieved();
}

bool InteractableMultiple::Due(const InteractableByCheckableEvent& entry) const {
  // Example: with `needAchieved` false and a named event not yet achieved, false equals false and
  // the entry is due. An empty name counts as achieved, so it is due only with `needAchieved`
  // true.
  return entry.interactable && EventState(entry.mandatoryEventToInteract) == entry.needAchieved;
}

bool InteractableMultiple::MetConditions() const {
  for (const auto& candidate : interactableConditions) {
    Interactable* interactable = candidate.interactable.Get();
    // One candidate with unmet conditions fails the whole check, although Interact tests
    // candidates singly and would still start the others. Unset references are ignored.
    if (interactable && !interactable->MetConditions()) return false;
  }
  return true;
}

Engine::Task<bool> InteractableMultiple::Interact(Engine::CancellationToken token) {
  bool triggered = false;
  for (const auto& candidate : interactableConditions) {
    Interactable* interactable = candidate.interactable.Get();
    // The reference is tested first because the remaining checks dereference it. The dispatcher's
    // own `enabledItem` is not consulted in this method.
    if (!interactable || !interactable->gameObject().ActiveInHierarchy() || !interactable->Enabled() ||
        !interactable->MetConditions())
      continue;
    if (!checkableEventsProvider->GetCheckableEvent(candidate.mandatoryEventToInteract)->Achieved()) continue;
    // Detached, so a follow-up below can begin while candidates are still responding, and their
    // answers are not seen here.
    interactable->Interact(token).Forget();
    triggered = true;
  }
  if (triggered) {
    OnInteractionBegin.Raise();
    // A due follow-up ends the call here, before the disable options are reached.
    if (Due(interactableEventAfterInteraction)) co_return co_await interactableEventAfterInteraction.interactable->Interact(token);
    ApplyDisableOptions();
    // False here does not mean that nothing happened: candidates were started, but no follow-up
    // supplied an answer.
    co_return false;
  }
  // Reached when no candidate was started; neither OnInteractionBegin nor the disable options
  // apply on this path.
  if (Due(interactableEventIfNotInteraction)) co_return co_await interactableEventIfNotInteraction.interactable->Interact(token);
  co_return false;
}

Engine::Task<bool> InteractableMultiple::InteractWithoutCondition(Engine::CancellationToken token) {
  // Unlike Interact, this does not look at the candidates' events or active state, and it does not
  // raise OnInteractionBegin.
  for (const auto& candidate : interactableConditions)
    if (Interactable* interactable = candidate.interactable.Get()) interactable->Interact(token).Forget();
  if (Due(interactableEventAfterInteraction)) co_return co_await interactableEventAfterInteraction.interactable->Interact(token);
  ApplyDisableOptions();
  co_return true;
}

void InteractableMultiple::ApplyDisableOptions() {
  if (disableOnInteract) SetEnabled(false);
  if (disableColliderOnInteract)
    if (auto* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void InteractableByCheckableEvent::Reflect(Engine::TypeBuilder<InteractableByCheckableEvent>& t) {
  t.Field("interactable", &InteractableByCheckableEvent::interactable)
      .Field("needAchieved", &InteractableByCheckableEvent::needAchieved)
      .Field("mandatoryEventToInteract", &InteractableByCheckableEvent::mandatoryEventToInteract);
}

void InteractableMultiple::Reflect(Engine::TypeBuilder<InteractableMultiple>& t) {
  t.Field("disableOnInteract", &InteractableMultiple::disableOnInteract)
      .Field("disableColliderOnInteract", &InteractableMultiple::disableColliderOnInteract)
      .Field("enabledItem", &InteractableMultiple::enabledItem)
      .Field("interactableConditions", &InteractableMultiple::interactableConditions)
      .Field("interactableEventAfterInteraction", &InteractableMultiple::interactableEventAfterInteraction)
      .Field("interactableEventIfNotInteraction", &InteractableMultiple::interactableEventIfNotInteraction);
}

BRASK_REGISTER_COMPONENT(InteractableMultiple);

}  // namespace Orvalis::Game::Interaction
