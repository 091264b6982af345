/*
 * Turns moments of play, such as an interaction, a selection, a grab, a drop or a collision, into
 * one small effect: switching an object on or off, achieving or failing a named checkable event,
 * or showing localized text. Inject stores the services as plain pointers and the handlers
 * dereference them directly, so it has to run before the first handler. Checkable events are
 * looked up by name at each call, and a name that finds nothing leaves the handler without effect.
 * Message tasks are started and let go, so no handler here waits for one.
 */
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "interaction/conditions/ConditionToInteract.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "responses/AchieveCheckableEventOnCollision.h"
#include "responses/AchieveCheckableEventOnDrop.h"
#include "responses/AchieveCheckableEventOnSelect.h"
#include "responses/ActiveObjectOnGrabDrop.h"
#include "responses/ActiveObjectOnInteract.h"
#include "responses/FailCheckableEventOnGrab.h"
#include "responses/ShowMessageOnConditionMet.h"
#include "responses/ShowTextOnInteractionBegin.h"

namespace Orvalis::Game::Interaction {

using CheckableEvents::ICheckableEventsProvider;

Engine::Task<> ActiveObjectOnInteract::DoOnInteract(Engine::CancellationToken) {
  // The target is fetched at each interaction, so an unset reference simply makes the interaction
  // do nothing here.
  if (Engine::GameObject* target = objectToActive.Get()) {
    // The test reads the state in the hierarchy, not the object's own flag: a target that is on
    // under a switched-off parent counts as inactive and takes the SetActive(true) branch. With
    // disactiveIfActived set, two interactions in a row turn a visible-when-on target on and then
    // off; without it the second changes nothing.
    if (!target->ActiveInHierarchy())
      target->SetActive(true);
    else if (disactiveIfActived)
      target->SetActive(false);
  }
  // The switch is already done, so the step that awaits this response is not held up by it.
  return Engine::Task<>::CompletedTask();
}

void AchieveCheckableEventOnSelect::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

Engine::Task<> AchieveCheckableEventOnSelect::DoOnSelect(Engine::CancellationToken) {
  // With achieveEventJustOnce set, an event that already reports Achieved is left alone; with it
  // clear, Achieve is called again at each selection. Three selections therefore give one call in
  // the first case, as long as the event stays achieved, and three in the second.
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnSelectName))
    if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
  return Engine::Task<>::CompletedTask();
}

// Losing the selection undoes nothing: an event achieved by DoOnSelect keeps its state. The
// interface still requires a task, so a finished one is returned.
Engine::Task<> AchieveCheckableEventOnSelect::DoOnUnselect(Engine::CancellationToken) {
  return Engine::Task<>::CompletedTask();
}

// Grab and drop set opposite states from the one flag: with activeOnGrab true the target is on
// while held and off after the drop, with false it is the reverse. Until the first grab or drop
// the target keeps the state it had in the scene.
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
  // No Achieved check here, unlike the select and collision responses: each drop calls Achieve
  // again.
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToFailOnDropName)) event->Achieve();
}

void FailCheckableEventOnGrab::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

void FailCheckableEventOnGrab::DoOnGrab() {
  if (auto event = checkableEventsProvider->GetCheckableEvent(failEventName)) event->Fail();
}

void ShowMessageOnConditionMet::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<ILocalizationService>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowMessageOnConditionMet::DoOnConditionMet() {
  // The text is looked up when the condition is met, not at start, so it follows whatever the
  // localization service returns at that moment.
  ShowGameMessage(*canvasRoot, localizationService->GetLocalizedText(message), ctProvider->GetToken()).Forget();
}

void ShowMessageOnConditionMet::Reflect(Engine::TypeBuilder<ShowMessageOnConditionMet>& t) {
  t.Field("message", &ShowMessageOnConditionMet::message);
}

void ShowTextOnInteractionBegin::Inject(Engine::Resolver& r) {
  localizationService = &r.Resolve<ILocalizationService>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
}

void ShowTextOnInteractionBegin::DoOnInteractionBegin() {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  // The view is searched for at each call and may be absent from the canvas; the text is then
  // skipped, not queued for later.
  if (!view) return;
  const Engine::Color defaultColour{0.0f, 0.0f, 0.0f, 0.0f};
  view->ShowMessage(localizationService->GetLocalizedText(text), duration, ctProvider->GetToken(), defaultColour)
      .Forget();
}

void ShowTextOnInteractionBegin::Reflect(Engine::TypeBuilder<ShowTextOnInteractionBegin>& t) {
  t.Field("text", &ShowTextOnInteractionBegin::text).Field("duration", &ShowTextOnInteractionBegin::duration);
}

void AchieveCheckableEventOnCollision::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<ICheckableEventsProvider>();
}

// The collision's details are ignored, so whatever object causes it counts. A body that touches
// repeatedly runs this each time, which is where achieveEventJustOnce matters.
void AchieveCheckableEventOnCollision::DoOnCollision(const Engine::Collision&) {
  if (auto event = checkableEventsProvider->GetCheckableEvent(eventToAchieveOnCollisionName))
    if (!achieveEventJustOnce || !event->Achieved()) event->Achieve();
}

void AchieveCheckableEventOnCollision::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCollision>& t) {
  t.Field("eventToAchieveOnCollisionName", &AchieveCheckableEventOnCollision::eventToAchieveOnCollisionName)
      .Field("achieveEventJustOnce", &AchieveCheckableEventOnCollision::achieveEventJustOnce);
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
BRASK_REGISTER_COMPONENT(ShowMessageOnConditionMet);
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnCollision);
BRASK_REGISTER_COMPONENT(ShowTextOnInteractionBegin);

}  // namespace Orvalis::Game::Interaction
