#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/AchieveCheckableEventOnDrop.h"
#include "responses/AchieveCheckableEventOnSelect.h"
#include "responses/ActiveObjectOnGrabDrop.h"
#include "responses/ActiveObjectOnInteract.h"
#include "responses/FailCheckableEventOnGrab.h"

namespace Orvalis::Game::Interaction {

using CheckableEvents::ICheckableEventsProvider;

Engine::Task<> ActiveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  if (Engine::GameObject* target = objectToActive.Get()) {
    if (!target->ActiveInHierarchy())
      target->SetActive(true);
    else if (disactiveIfActived)
      target->SetActive(false);
  }
  return Engine::Task<>::CompletedTask();
}

void AchieveCheckableEventOnSelect::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

Engine::Task<> AchieveCheckableEventOnSelect::DoOnSelect(Engine::CancellationToken) {
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnSelectName))
    if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
  return Engine::Task<>::CompletedTask();
}

Engine::Task<> AchieveCheckableEventOnSelect::DoOnUnselect(Engine::CancellationToken) {
  return Engine::Task<>::CompletedTask();
}

void ActiveObjectOnGrabDrop::DoOnGrab() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(activeOnGrab);
}

void ActiveObjectOnGrabDrop::DoOnDrop() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(!activeOnGrab);
}

void AchieveCheckableEventOnDrop::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

void AchieveCheckableEventOnDrop::DoOnDrop() {
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToFailOnDropName)) event->Achieve();
}

void FailCheckableEventOnGrab::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

void FailCheckableEventOnGrab::DoOnGrab() {
  if (auto event = checkableEventsProvider->GetCheckableEvent(failEventName)) event->Fail();
}

void ActiveObjectOnInteract::Reflect(Engine::TypeBuilder<ActiveObjectOnInteract>& t) {
  t.Field("objectToActive", &ActiveObjectOnInteract::objectToActive)
      .Field("disactiveIfActived", &ActiveObjectOnInteract::disactiveIfActived);
}
void AchieveCheckableEventOnSelect::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnSelect>& t) {
  t.Field("eventToAchieveOnSelectName", &AchieveCheckableEventOnSelect::eventToAchieveOnSelectName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnSelect::achieveEventJustOnce);
}
void ActiveObjectOnGrabDrop::Reflect(Engine::TypeBuilder<ActiveObjectOnGrabDrop>& t) {
  t.Field("objectToActive", &ActiveObjectOnGrabDrop::objectToActive)
      .Field("activeOnGrab", &ActiveObjectOnGrabDrop::activeOnGrab);
}
void AchieveCheckableEventOnDrop::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnDrop>& t) {
  t.Field("eventToFailOnDropName", &AchieveCheckableEventOnDrop::eventToFailOnDropName);
}
void FailCheckableEventOnGrab::Reflect(Engine::TypeBuilder<FailCheckableEventOnGrab>& t) {
  t.Field("failEventName", &FailCheckableEventOnGrab::failEventName);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnInteract);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnSelect);
BRASK_REGISTER_COMPONENT(ActiveObjectOnGrabDrop);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnDrop);
BRASK_REGISTER_COMPONENT(FailCheckableEventOnGrab);

}  // namespace Orvalis::Game::Interaction
