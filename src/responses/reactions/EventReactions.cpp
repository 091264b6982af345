/*
 * Components that wait for named checkable events and answer with an effect in the scene, such as
 * a use, a break, a mesh swap, a playable or a message. Start asks the injected provider for the
 * event and subscribes; the handler, React or Count, then carries out the effect. The reactions to
 * several events share CompletesAll, which works on each component's own set of distinct names,
 * while Discount takes names out again. Inject must come before Start, which uses the provider
 * unchecked. Start reads no current state from an event, it only adds listeners.
 */
#include <set>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "interaction/items/Replaceables.h"
#include "interaction/kinds/InteractableDoubleDoorBasic.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/sequencer/PlayableDirector.h"
#include "responses/collision/BreakPieces.h"
#include "responses/reactions/AchieveEventOnAchieveMultipleCheckableEvents.h"
#include "responses/reactions/BreakOnAchieveCheckableEvent.h"
#include "responses/reactions/InteractOnAchieveCheckableEvent.h"
#include "responses/reactions/InteractOnAchieveMultipleCheckableEvents.h"
#include "responses/reactions/InteractOnFailCheckableEvent.h"
#include "responses/reactions/InteractOnFailMultipleCheckableEvents.h"
#include "responses/reactions/PlayPlayableOnAchieveCheckableEvent.h"
#include "responses/reactions/ReplaceMeshInObjectOnAchieveCheckableEvent.h"
#include "responses/reactions/ReplaceMeshOnAchieveCheckableEvent.h"
#include "responses/reactions/SetCloseAutomaticOnAchieveCheckableEvent.h"
#include "responses/reactions/ShowModifiableTextByCheckableEventRepeatedCountOnInteract.h"
#include "responses/reactions/UnSelectOnAchieveCheckableEvent.h"
#include "responses/sequences/PlayPlayable.h"
#include "responses/text/TextHelpers.h"

namespace Orvalis::Game::Interaction {

namespace {

// Answers whether adding eventName to the distinct events counted so far completes the listed ones.
bool CompletesAll(std::set<std::string>& counted, const std::string& eventName, const std::vector<std::string>& listed) {
  // A name already in the set returns false at once, so repeating an event cannot complete the
  // list a second time. With A and B listed, the calls A, A, B give false, false, true.
  if (!counted.insert(eventName).second) return false;
  // Each listed name is looked up instead of comparing sizes, so a name listed twice needs to be
  // counted only once. An empty list would pass here, but the callers subscribe per listed name
  // and so do not get here with one.
  for (const std::string& name : listed)
    if (!counted.count(name)) return false;
  return true;
}

}  // namespace

// The authored name must resolve to an event, because the result is dereferenced straight away.
// The other Start methods here rely on the same rule.
void InteractOnAchieveCheckableEvent::Start() {
  interactable = GetComponent<IInteractable>();
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

void InteractOnAchieveCheckableEvent::React() {
  // The interactable is the one found on this object in Start; without it the event has no effect.
  // The use is detached, so the event's notification does not wait for it to finish.
  if (interactable) interactable->Interact(ctProvider->GetToken()).Forget();
}

void InteractOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  // The token provider is kept rather than a token, and each use asks it for one at that moment.
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<InteractOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &InteractOnAchieveCheckableEvent::eventToCheckName);
}

BRASK_REGISTER_COMPONENT(InteractOnAchieveCheckableEvent);

// Differs from InteractOnAchieveCheckableEvent in the signal it listens to: the use follows
// OnFail, and achieving the event does nothing here.
void InteractOnFailCheckableEvent::Start() {
  interactable = GetComponent<IInteractable>();
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnFail.Add([this] { React(); });
}

void InteractOnFailCheckableEvent::React() {
  Engine::Debug::Log("Event checkable " + eventToCheckName + " achieved!");
  if (interactable) interactable->Interact(ctProvider->GetToken()).Forget();
}

void InteractOnFailCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractOnFailCheckableEvent::Reflect(Engine::TypeBuilder<InteractOnFailCheckableEvent>& t) {
  t.Field("eventToCheckName", &InteractOnFailCheckableEvent::eventToCheckName);
}

BRASK_REGISTER_COMPONENT(InteractOnFailCheckableEvent);

void UnSelectOnAchieveCheckableEvent::Start() {
  selectable = GetComponent<ISelectable>();
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

void UnSelectOnAchieveCheckableEvent::React() {
  // A missing ISelectable is tolerated: the subscription is still made, but the reaction then does
  // nothing.
  if (selectable) selectable->Unselect();
}

void UnSelectOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void UnSelectOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<UnSelectOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &UnSelectOnAchieveCheckableEvent::eventToCheckName);
}

BRASK_REGISTER_COMPONENT(UnSelectOnAchieveCheckableEvent);

void BreakOnAchieveCheckableEvent::Start() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

// The steps run in a fixed order: the linked objects are switched, the pieces are released,
// interaction is disabled, and the object itself goes inactive last, so the earlier steps are
// carried out before that.
void BreakOnAchieveCheckableEvent::React() {
  // Both links are optional. The enabling comes before the disabling, so if both name the same
  // object it ends up inactive.
  if (Engine::GameObject* on = objectToEnable.Get()) on->SetActive(true);
  if (Engine::GameObject* off = objectToDisable.Get()) off->SetActive(false);
  ReleasePieces(gameObject(), break_pieces, searchPiecesInChild, nullptr);
  // The interactable is looked up at the moment of breaking, not in Start, so one added later is
  // found too. An object without one is accepted.
  if (disableInteraction)
    if (auto* interactable = GetComponent<IInteractable>()) interactable->SetEnabled(false);
  // With disableOnBreak false the broken object stays active, which leaves its appearance to
  // objectToEnable, objectToDisable and the pieces.
  if (disableOnBreak) gameObject().SetActive(false);
}

void BreakOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void BreakOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<BreakOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &BreakOnAchieveCheckableEvent::eventToCheckName)
      .Field("objectToEnable", &BreakOnAchieveCheckableEvent::objectToEnable)
      .Field("objectToDisable", &BreakOnAchieveCheckableEvent::objectToDisable)
      .Field("break_pieces", &BreakOnAchieveCheckableEvent::break_pieces)
      .Field("searchPiecesInChild", &BreakOnAchieveCheckableEvent::searchPiecesInChild)
      .Field("disableInteraction", &BreakOnAchieveCheckableEvent::disableInteraction)
      .Field("disableOnBreak", &BreakOnAchieveCheckableEvent::disableOnBreak);
}

BRASK_REGISTER_COMPONENT(BreakOnAchieveCheckableEvent);

void ReplaceMeshInObjectOnAchieveCheckableEvent::Start() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

void ReplaceMeshInObjectOnAchieveCheckableEvent::React() {
  // Both references must be set. The target only gates the swap; the new mesh goes to the filter,
  // which is authored separately and is not looked up on the target.
  if (target && filter) filter->SetMesh(newMesh);
}

void ReplaceMeshInObjectOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void ReplaceMeshInObjectOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ReplaceMeshInObjectOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &ReplaceMeshInObjectOnAchieveCheckableEvent::eventToCheckName)
      .Field("target", &ReplaceMeshInObjectOnAchieveCheckableEvent::target)
      .Field("filter", &ReplaceMeshInObjectOnAchieveCheckableEvent::filter)
      .Field("newMesh", &ReplaceMeshInObjectOnAchieveCheckableEvent::newMesh);
}

BRASK_REGISTER_COMPONENT(ReplaceMeshInObjectOnAchieveCheckableEvent);

void PlayPlayableOnAchieveCheckableEvent::Start() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

void PlayPlayableOnAchieveCheckableEvent::React() {
  // The playable runs as a detached task, and React returns without waiting for it. Nothing here
  // guards against a second run, so achieving the event again calls PlayPlayable again.
  PlayPlayable(cutsceneAnimation, eventToAchieveOnFinishPlayable, disableCutSceneOnFinish, cutsceneSnapshot, gameplaySnapshot,
               *timeAdapter, *checkableEventsProvider)
      .Forget();
}

void PlayPlayableOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  // Both services are handed to PlayPlayable by dereferencing these pointers, so both must be
  // resolved before the event can fire.
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void PlayPlayableOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<PlayPlayableOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &PlayPlayableOnAchieveCheckableEvent::eventToCheckName)
      .Field("cutsceneAnimation", &PlayPlayableOnAchieveCheckableEvent::cutsceneAnimation)
      .Field("eventToAchieveOnFinishPlayable", &PlayPlayableOnAchieveCheckableEvent::eventToAchieveOnFinishPlayable)
      .Field("disableCutSceneOnFinish", &PlayPlayableOnAchieveCheckableEvent::disableCutSceneOnFinish)
      .Field("cutsceneSnapshot", &PlayPlayableOnAchieveCheckableEvent::cutsceneSnapshot)
      .Field("gameplaySnapshot", &PlayPlayableOnAchieveCheckableEvent::gameplaySnapshot);
}

BRASK_REGISTER_COMPONENT(PlayPlayableOnAchieveCheckableEvent);

void InteractOnAchieveMultipleCheckableEvents::Start() {
  interactable = GetComponent<IInteractable>();
  // Every listed name gets two listeners, one that counts it and one that takes it back, so two
  // listed events give four subscriptions.
  for (const std::string& eventName : eventsToCheckName) {
    auto event = checkableEventsProvider->GetCheckableEvent(eventName);
    // The name is captured by value, because each handler needs its own copy to tell Count which
    // event fired after the loop has ended.
    subscriptions.push_back(event->OnAchieve.Add([this, eventName] { Count(eventName); }));
    subscriptions.push_back(event->OnFail.Add([this, eventName] { Discount(eventName); }));
  }
}

// Runs on each achievement of a listed event. The completing one takes the first branch only, so
// it causes a single use even when interactForEachAchievedEvent is set.
void InteractOnAchieveMultipleCheckableEvents::Count(const std::string& eventName) {
  ++count;
  if (CompletesAll(counted, eventName, eventsToCheckName)) {
    // An empty name means that no further event is wanted. Otherwise the summary event is achieved
    // before the interactable is used.
    if (!achieveEventNameOnAchievedAllEvents.empty()) checkableEventsProvider->GetCheckableEvent(achieveEventNameOnAchievedAllEvents)->Achieve();
    // With A, B and C listed and interactForEachAchievedEvent off, achieving A and B does nothing
    // and C causes the one use. With it on, A and B cause a use each as well.
    if (interactable) interactable->Interact(ctProvider->GetToken()).Forget();
  } else if (interactForEachAchievedEvent) {
    // This branch is also reached by a repeat of an event already counted, so with the option on a
    // repeat causes a use too, even after the list was completed.
    if (interactable) interactable->Interact(ctProvider->GetToken()).Forget();
  }
}

void InteractOnAchieveMultipleCheckableEvents::Discount(const std::string& eventName) {
  --count;
  // Taking the name out lets the list complete again. With A and B both achieved, failing B and
  // then achieving it once more gives a second completion. Erasing a name that was not counted
  // leaves the set unchanged.
  counted.erase(eventName);
}

void InteractOnAchieveMultipleCheckableEvents::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractOnAchieveMultipleCheckableEvents::Reflect(Engine::TypeBuilder<InteractOnAchieveMultipleCheckableEvents>& t) {
  t.Field("eventsToCheckName", &InteractOnAchieveMultipleCheckableEvents::eventsToCheckName)
      .Field("interactForEachAchievedEvent", &InteractOnAchieveMultipleCheckableEvents::interactForEachAchievedEvent)
      .Field("achieveEventNameOnAchievedAllEvents", &InteractOnAchieveMultipleCheckableEvents::achieveEventNameOnAchievedAllEvents);
}

BRASK_REGISTER_COMPONENT(InteractOnAchieveMultipleCheckableEvents);

// Mirror of InteractOnAchieveMultipleCheckableEvents with the two signals exchanged: a failure
// counts a name and an achievement takes it back, so completion means that all listed events stand
// failed at once.
void InteractOnFailMultipleCheckableEvents::Start() {
  interactable = GetComponent<IInteractable>();
  for (const std::string& eventName : eventsToCheckName) {
    auto event = checkableEventsProvider->GetCheckableEvent(eventName);
    subscriptions.push_back(event->OnFail.Add([this, eventName] { Count(eventName); }));
    subscriptions.push_back(event->OnAchieve.Add([this, eventName] { Discount(eventName); }));
  }
}

void InteractOnFailMultipleCheckableEvents::Count(const std::string& eventName) {
  ++count;
  if (CompletesAll(counted, eventName, eventsToCheckName)) {
    // The summary event is achieved, not failed, although it reports that all the listed ones have
    // failed. An empty name skips it.
    if (!achieveEventNameOnFailedAllEvents.empty()) checkableEventsProvider->GetCheckableEvent(achieveEventNameOnFailedAllEvents)->Achieve();
    if (interactable) interactable->Interact(ctProvider->GetToken()).Forget();
  } else if (interactForEachFailedEvent) {
    // Reached by each failure that does not complete the list, repeats of a counted name included.
    if (interactable) interactable->Interact(ctProvider->GetToken()).Forget();
  }
}

void InteractOnFailMultipleCheckableEvents::Discount(const std::string& eventName) {
  --count;
  // An achievement withdraws the earlier failure. With A and B listed, the sequence A fails, A is
  // achieved, B fails does not complete; A has to fail again.
  counted.erase(eventName);
}

void InteractOnFailMultipleCheckableEvents::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractOnFailMultipleCheckableEvents::Reflect(Engine::TypeBuilder<InteractOnFailMultipleCheckableEvents>& t) {
  t.Field("eventsToCheckName", &InteractOnFailMultipleCheckableEvents::eventsToCheckName)
      .Field("interactForEachFailedEvent", &InteractOnFailMultipleCheckableEvents::interactForEachFailedEvent)
      .Field("achieveEventNameOnFailedAllEvents", &InteractOnFailMultipleCheckableEvents::achieveEventNameOnFailedAllEvents);
}

BRASK_REGISTER_COMPONENT(InteractOnFailMultipleCheckableEvents);

// Subscribes like the two interacting reactions but fetches no interactable, as its only effect is
// to achieve another event.
void AchieveEventOnAchieveMultipleCheckableEvents::Start() {
  for (const std::string& eventName : eventsToCheckName) {
    auto event = checkableEventsProvider->GetCheckableEvent(eventName);
    subscriptions.push_back(event->OnAchieve.Add([this, eventName] { Count(eventName); }));
    subscriptions.push_back(event->OnFail.Add([this, eventName] { Discount(eventName); }));
  }
}

void AchieveEventOnAchieveMultipleCheckableEvents::Count(const std::string& eventName) {
  ++count;
  // Since the summary event is the sole outcome, a completed list has no effect when its name is
  // empty. Achievements that leave the list incomplete only add to the set.
  if (CompletesAll(counted, eventName, eventsToCheckName)) {
    if (!achieveEventNameOnAchievedAllEvents.empty()) checkableEventsProvider->GetCheckableEvent(achieveEventNameOnAchievedAllEvents)->Achieve();
  }
}

void AchieveEventOnAchieveMultipleCheckableEvents::Discount(const std::string& eventName) {
  // With subtractFailEvents off a name stays counted once achieved, so A achieved, A failed, B
  // achieved completes a list of A and B. With it on, A would have to be achieved again. It also
  // means that without it the list completes at most once.
  if (!subtractFailEvents) return;
  --count;
  counted.erase(eventName);
}

void AchieveEventOnAchieveMultipleCheckableEvents::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveEventOnAchieveMultipleCheckableEvents::Reflect(Engine::TypeBuilder<AchieveEventOnAchieveMultipleCheckableEvents>& t) {
  t.Field("eventsToCheckName", &AchieveEventOnAchieveMultipleCheckableEvents::eventsToCheckName)
      .Field("subtractFailEvents", &AchieveEventOnAchieveMultipleCheckableEvents::subtractFailEvents)
      .Field("achieveEventNameOnAchievedAllEvents", &AchieveEventOnAchieveMultipleCheckableEvents::achieveEventNameOnAchievedAllEvents);
}

BRASK_REGISTER_COMPONENT(AchieveEventOnAchieveMultipleCheckableEvents);

void ShowModifiableTextByCheckableEventRepeatedCountOnInteract::Start() {
  // One event is followed and its achievements are counted, repeats included, in contrast to the
  // reactions above that count distinct names. OnFail is not subscribed, so failures do not lower
  // the amount.
  subscription = checkableEventsProvider->GetCheckableEvent(checkableEventName)->OnAchieve.Add([this] { React(); });
}

// With checkableEventAmount 3, counting from zero, the first and second achievements show
// progress, the third shows the completion message and achieves the result event, and later ones
// show nothing.
void ShowModifiableTextByCheckableEventRepeatedCountOnInteract::React() {
  ++eventAchievedAmount;
  // Equality rather than at least, so the completion message and the result event come once, at
  // the exact amount. An amount of zero is not matched, as the count is raised before the test.
  if (eventAchievedAmount == checkableEventAmount) {
    ShowOneLineMessage(*canvasRoot, localizationService->GetLocalizedText(onCompleteEventsMessage), ctProvider->GetToken());
    // The result event is looked up when the amount is reached, not in Start.
    checkableEventsProvider->GetCheckableEvent(onAchieveEventCountEventName)->Achieve();
  } else if (eventAchievedAmount < checkableEventAmount) {
    // The text is localized first and the numbers are put in afterwards, so every translation must
    // contain the same placeholders. With placeholders X and Y, "X of Y" becomes "1 of 3" after
    // the first of three.
    std::string text = localizationService->GetLocalizedText(onAchieveEventMessage);
    text = ReplaceAll(text, replaceStringX, std::to_string(eventAchievedAmount));
    // This pass works on the result of the first, so a replaceStringY that could match the digits
    // just inserted would change them as well.
    text = ReplaceAll(text, replaceStringY, std::to_string(checkableEventAmount));
    ShowOneLineMessage(*canvasRoot, text, ctProvider->GetToken());
  }
}

void ShowModifiableTextByCheckableEventRepeatedCountOnInteract::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
}

void ShowModifiableTextByCheckableEventRepeatedCountOnInteract::Reflect(Engine::TypeBuilder<ShowModifiableTextByCheckableEventRepeatedCountOnInteract>& t) {
  t.Field("onAchieveEventMessage", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::onAchieveEventMessage)
      .Field("replaceStringX", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::replaceStringX)
      .Field("replaceStringY", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::replaceStringY)
      .Field("onCompleteEventsMessage", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::onCompleteEventsMessage)
      .Field("checkableEventAmount", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::checkableEventAmount)
      .Field("checkableEventName", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::checkableEventName)
      .Field("onAchieveEventCountEventName", &ShowModifiableTextByCheckableEventRepeatedCountOnInteract::onAchieveEventCountEventName);
}

BRASK_REGISTER_COMPONENT(ShowModifiableTextByCheckableEventRepeatedCountOnInteract);

void SetCloseAutomaticOnAchieveCheckableEvent::Start() {
  auto event = checkableEventsProvider->GetCheckableEvent(checkableEventName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

void SetCloseAutomaticOnAchieveCheckableEvent::React() {
  // The authored setTo is passed on as it is, so the same component can switch the automatic
  // behaviour on or off. An unset door is passed over.
  if (InteractableDoubleDoorBasic* door = doubleDoorBasic.Get()) door->SetOpenAndCloseAutomatic(setTo);
}

void SetCloseAutomaticOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void SetCloseAutomaticOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<SetCloseAutomaticOnAchieveCheckableEvent>& t) {
  t.Field("checkableEventName", &SetCloseAutomaticOnAchieveCheckableEvent::checkableEventName)
      .Field("doubleDoorBasic", &SetCloseAutomaticOnAchieveCheckableEvent::doubleDoorBasic)
      .Field("setTo", &SetCloseAutomaticOnAchieveCheckableEvent::setTo);
}

BRASK_REGISTER_COMPONENT(SetCloseAutomaticOnAchieveCheckableEvent);

void ReplaceMeshOnAchieveCheckableEvent::Start() {
  auto event = checkableEventsProvider->GetCheckableEvent(eventToCheckName);
  subscription = event->OnAchieve.Add([this] { React(); });
}

void ReplaceMeshOnAchieveCheckableEvent::React() {
  // The swap is left to the target's own IReplaceable, where
  // ReplaceMeshInObjectOnAchieveCheckableEvent sets a mesh on a filter directly. An unset target,
  // or one without that component, is passed over.
  if (Engine::GameObject* object = target.Get())
    if (auto* replaceable = object->GetComponent<Items::IReplaceable>()) replaceable->Replace();
}

void ReplaceMeshOnAchieveCheckableEvent::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void ReplaceMeshOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ReplaceMeshOnAchieveCheckableEvent>& t) {
  t.Field("eventToCheckName", &ReplaceMeshOnAchieveCheckableEvent::eventToCheckName)
      .Field("target", &ReplaceMeshOnAchieveCheckableEvent::target);
}

BRASK_REGISTER_COMPONENT(ReplaceMeshOnAchieveCheckableEvent);

}  // namespace Orvalis::Game::Interaction
