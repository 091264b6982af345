#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/carried/AchieveCheckableEventOnDrop.h"
#include "responses/carried/ActiveObjectOnGrabDrop.h"
#include "responses/carried/FailCheckableEventOnGrab.h"

namespace Orvalis::Game::Interaction {

using CheckableEvents::ICheckableEventsProvider;

void ActiveObjectOnGrabDrop::DoOnGrab() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(activeOnGrab);
}

void ActiveObjectOnGrabDrop::DoOnDrop() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(!activeOnGrab);
}

void ActiveObjectOnGrabDrop::Reflect(Engine::TypeBuilder<ActiveObjectOnGrabDrop>& t) {
  t.Field("objectToActive", &ActiveObjectOnGrabDrop::objectToActive)
      .Field("activeOnGrab", &ActiveObjectOnGrabDrop::activeOnGrab);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnGrabDrop);

void AchieveCheckableEventOnDrop::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

void AchieveCheckableEventOnDrop::DoOnDrop() {
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToFailOnDropName)) event->Achieve();
}

void AchieveCheckableEventOnDrop::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnDrop>& t) {
  t.Field("eventToFailOnDropName", &AchieveCheckableEventOnDrop::eventToFailOnDropName);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnDrop);

void FailCheckableEventOnGrab::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

void FailCheckableEventOnGrab::DoOnGrab() {
  if (auto event = checkableEventsProvider->GetCheckableEvent(failEventName)) event->Fail();
}

void FailCheckableEventOnGrab::Reflect(Engine::TypeBuilder<FailCheckableEventOnGrab>& t) {
  t.Field("failEventName", &FailCheckableEventOnGrab::failEventName);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnGrab);

}  // namespace Orvalis::Game::Interaction
