/*
 * Small components that tie a door's openings and closings to other things in the scene. One group
 * listens to the IOpenClose on its own object and then switches an interactable, an object or a
 * navigation obstacle, or starts a timed close. Another finds a cutscene by name and moves the
 * door when it begins or ends. The trigger group needs no subscription and filters the colliders
 * passed to it. Inject has to run before the Start, Awake or trigger method that uses an injected
 * pointer, because those pointers are dereferenced without a check.
 */
#include "ai/IAI.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "responses/reactions/ActiveObjectOnClose.h"
#include "responses/reactions/ActiveObjectOnOpen.h"
#include "responses/reactions/CheckableEventEnabledOnTriggerStay.h"
#include "responses/reactions/CloseAfterSecondsOnOpen.h"
#include "responses/reactions/CloseOnBeginCutscene.h"
#include "responses/reactions/CloseOnEndCutscene.h"
#include "responses/reactions/CloseOnEnemyTriggerEnter.h"
#include "responses/reactions/DisableInteractableOnClose.h"
#include "responses/reactions/DisableObstacleOnOpen.h"
#include "responses/reactions/EnableInteractableOnOpen.h"
#include "responses/reactions/EnableObstacleOnClose.h"
#include "responses/reactions/InactiveObjectOnOpen.h"
#include "responses/reactions/InteractOnPlayerTriggerEnter.h"
#include "responses/reactions/OpenOnEndCutscene.h"
#include "world/cutscenes/ICutscene.h"

namespace Orvalis::Game::Interaction {

namespace {

// Looks a cutscene up by its exact name among those the manager lists. Null entries are skipped
// and the first match wins if two share a name. No match gives nullptr, and the callers then add
// no subscription, so a misspelt name leaves the reaction idle.
Cutscenes::ICutscene* FindCutscene(Cutscenes::ICutsceneManager& manager, const std::string& name) {
  for (Cutscenes::ICutscene* cutscene : manager.Cutscenes())
    if (cutscene && cutscene->CutSceneName() == name) return cutscene;
  return nullptr;
}

}  // namespace

// Without an IOpenClose on the same object nothing is subscribed and React does not run. The other
// reactions to a door's opening or closing start the same way.
void CloseAfterSecondsOnOpen::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnOpen.Add([this] { React(); });
}

void CloseAfterSecondsOnOpen::React() {
  // The wait runs as a detached task, so the OnOpen notification returns without waiting for the
  // close.
  CloseLater().Forget();
}

// Waits are independent: a new opening does not cancel or extend an earlier one. With 3 seconds, a
// door opened at 0, shut by hand at 1 and opened again at 2 is closed at 3 by the first wait; the
// second ends at 5 and finds it shut, unless it was opened again.
Engine::Task<> CloseAfterSecondsOnOpen::CloseLater() {
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(secondsToClose));
  co_await wait;
  // The state is read again after the wait, because the door may have been closed or have gone in
  // the meantime.
  if (openClose && openClose->IsOpen()) openClose->SetClosed(true, true).Forget();
}

void CloseAfterSecondsOnOpen::Inject(Engine::Resolver& r) {
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void CloseAfterSecondsOnOpen::Reflect(Engine::TypeBuilder<CloseAfterSecondsOnOpen>& t) {
  // The string is separate from the member, so renaming the member leaves the reflected name as it
  // was until this line is changed too.
  t.Field("secondsToClose", &CloseAfterSecondsOnOpen::secondsToClose);
}

BRASK_REGISTER_COMPONENT(CloseAfterSecondsOnOpen);

void EnableInteractableOnOpen::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnOpen.Add([this] { React(); });
}

void EnableInteractableOnOpen::React() {
  // The reference is resolved at each opening, so an unset target is simply passed over. This only
  // enables; switching off again on closing is the work of DisableInteractableOnClose.
  if (Interactable* target = interactable.Get()) target->SetEnabled(true);
}

void EnableInteractableOnOpen::Reflect(Engine::TypeBuilder<EnableInteractableOnOpen>& t) {
  t.Field("interactable", &EnableInteractableOnOpen::interactable);
}

BRASK_REGISTER_COMPONENT(EnableInteractableOnOpen);

void ActiveObjectOnOpen::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnOpen.Add([this] { React(); });
}

void ActiveObjectOnOpen::React() {
  // Closing the door does not undo this, since only OnOpen is subscribed.
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(true);
}

void ActiveObjectOnOpen::Reflect(Engine::TypeBuilder<ActiveObjectOnOpen>& t) {
  t.Field("objectToActive", &ActiveObjectOnOpen::objectToActive);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnOpen);

void InactiveObjectOnOpen::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnOpen.Add([this] { React(); });
}

void InactiveObjectOnOpen::React() {
  // Counterpart of ActiveObjectOnOpen; putting both on one door swaps one object for another as it
  // opens.
  if (Engine::GameObject* target = objectToInactive.Get()) target->SetActive(false);
}

void InactiveObjectOnOpen::Reflect(Engine::TypeBuilder<InactiveObjectOnOpen>& t) {
  t.Field("objectToInactive", &InactiveObjectOnOpen::objectToInactive);
}

BRASK_REGISTER_COMPONENT(InactiveObjectOnOpen);

void ActiveObjectOnClose::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnClose.Add([this] { React(); });
}

void ActiveObjectOnClose::React() {
  // Same effect as ActiveObjectOnOpen but driven by OnClose, so the object stays as it is until
  // the door's first close notification.
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(true);
}

void ActiveObjectOnClose::Reflect(Engine::TypeBuilder<ActiveObjectOnClose>& t) {
  t.Field("objectToActive", &ActiveObjectOnClose::objectToActive);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnClose);

void DisableInteractableOnClose::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnClose.Add([this] { React(); });
}

void DisableInteractableOnClose::React() {
  if (Interactable* target = interactable.Get()) target->SetEnabled(false);
}

void DisableInteractableOnClose::Reflect(Engine::TypeBuilder<DisableInteractableOnClose>& t) {
  t.Field("interactable", &DisableInteractableOnClose::interactable);
}

BRASK_REGISTER_COMPONENT(DisableInteractableOnClose);

void DisableObstacleOnOpen::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnOpen.Add([this] { React(); });
}

void DisableObstacleOnOpen::React() {
  // The obstacle stays off after the door shuts unless an EnableObstacleOnClose refers to it as
  // well.
  if (Engine::NavMeshObstacle* target = obstacle.Get()) target->SetEnabled(false);
}

void DisableObstacleOnOpen::Reflect(Engine::TypeBuilder<DisableObstacleOnOpen>& t) {
  t.Field("obstacle", &DisableObstacleOnOpen::obstacle);
}

BRASK_REGISTER_COMPONENT(DisableObstacleOnOpen);

void EnableObstacleOnClose::Start() {
  openClose = GetComponent<IOpenClose>();
  if (openClose) subscription = openClose->OnClose.Add([this] { React(); });
}

void EnableObstacleOnClose::React() {
  if (Engine::NavMeshObstacle* target = obstacle.Get()) {
    target->SetEnabled(true);
    // Carving is written on every close, so an authored false turns it off even if something else
    // had turned it on.
    target->SetCarving(setCarveState);
  }
}

void EnableObstacleOnClose::Reflect(Engine::TypeBuilder<EnableObstacleOnClose>& t) {
  t.Field("obstacle", &EnableObstacleOnClose::obstacle)
      .Field("setCarveState", &EnableObstacleOnClose::setCarveState);
}

BRASK_REGISTER_COMPONENT(EnableObstacleOnClose);

// The door is fetched in Awake and the cutscene in Start, so the injected manager is first needed
// in Start here, but already in Awake in the two end-of-cutscene reactions.
void CloseOnBeginCutscene::Awake() { openClose = GetComponent<IOpenClose>(); }

void CloseOnBeginCutscene::Start() {
  cutscene = FindCutscene(*cutsceneManager, cutsceneName);
  if (cutscene) subscription = cutscene->OnCutsceneBegin.Add([this] { React(); });
}

void CloseOnBeginCutscene::React() {
  // There is no IsOpen test, so the close is also requested of a door that is already shut. The
  // second argument is false here, where the timed close passes true.
  if (openClose) openClose->SetClosed(true, false).Forget();
}

void CloseOnBeginCutscene::Inject(Engine::Resolver& r) {
  cutsceneManager = &r.Resolve<Cutscenes::ICutsceneManager>();
}

void CloseOnBeginCutscene::Reflect(Engine::TypeBuilder<CloseOnBeginCutscene>& t) {
  t.Field("cutsceneName", &CloseOnBeginCutscene::cutsceneName);
}

BRASK_REGISTER_COMPONENT(CloseOnBeginCutscene);

// Door, cutscene and subscription are all set up in Awake, so the cutscene must already be in the
// manager's list by then; the lookup is not repeated.
void CloseOnEndCutscene::Awake() {
  openClose = GetComponent<IOpenClose>();
  cutscene = FindCutscene(*cutsceneManager, cutsceneName);
  if (cutscene) subscription = cutscene->OnEndCutscene.Add([this] { React(); });
}

void CloseOnEndCutscene::React() {
  if (openClose) openClose->SetClosed(true, false).Forget();
}

void CloseOnEndCutscene::Inject(Engine::Resolver& r) {
  cutsceneManager = &r.Resolve<Cutscenes::ICutsceneManager>();
}

void CloseOnEndCutscene::Reflect(Engine::TypeBuilder<CloseOnEndCutscene>& t) {
  t.Field("cutsceneName", &CloseOnEndCutscene::cutsceneName);
}

BRASK_REGISTER_COMPONENT(CloseOnEndCutscene);

void OpenOnEndCutscene::Awake() {
  openClose = GetComponent<IOpenClose>();
  cutscene = FindCutscene(*cutsceneManager, cutsceneName);
  if (cutscene) subscription = cutscene->OnEndCutscene.Add([this] { React(); });
}

void OpenOnEndCutscene::React() {
  // Unlike the closing reactions, this one leaves a door alone that is already in the wanted
  // state.
  if (openClose && !openClose->IsOpen()) openClose->SetOpen(true, false).Forget();
}

void OpenOnEndCutscene::Inject(Engine::Resolver& r) {
  cutsceneManager = &r.Resolve<Cutscenes::ICutsceneManager>();
}

void OpenOnEndCutscene::Reflect(Engine::TypeBuilder<OpenOnEndCutscene>& t) {
  t.Field("cutsceneName", &OpenOnEndCutscene::cutsceneName);
}

BRASK_REGISTER_COMPONENT(OpenOnEndCutscene);

void CloseOnEnemyTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  InteractableOpenClose* door = closable.Get();
  // Interact is a use, not a plain close, so the IsOpen test keeps an enemy from using a shut
  // door. The enemy test looks at the collider's own object, not at its parents.
  if (!door || !door->IsOpen() || !other.gameObject().GetComponent<IA::IAI>()) return;
  door->Interact(ctProvider->GetToken()).Forget();
}

void CloseOnEnemyTriggerEnter::Inject(Engine::Resolver& r) {
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void CloseOnEnemyTriggerEnter::Reflect(Engine::TypeBuilder<CloseOnEnemyTriggerEnter>& t) {
  t.Field("closable", &CloseOnEnemyTriggerEnter::closable);
}

BRASK_REGISTER_COMPONENT(CloseOnEnemyTriggerEnter);

void InteractOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  Interactable* target = interactable.Get();
  // Only the character controller counts, so other colliders carried by the player do not cause
  // further uses as they enter. The cast comes first and the parent search then rules out
  // character controllers that belong to someone else.
  if (!target || !dynamic_cast<Engine::CharacterController*>(&other)) return;
  if (!other.GetComponentInParent<Player::IPlayer>()) return;
  target->Interact(ctProvider->GetToken()).Forget();
}

void InteractOnPlayerTriggerEnter::Inject(Engine::Resolver& r) {
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractOnPlayerTriggerEnter::Reflect(Engine::TypeBuilder<InteractOnPlayerTriggerEnter>& t) {
  t.Field("interactable", &InteractOnPlayerTriggerEnter::interactable);
}

BRASK_REGISTER_COMPONENT(InteractOnPlayerTriggerEnter);

// The event is looked up by name at each crossing, so the authored name must be one the provider
// can resolve. Any collider under the player counts here, not just the character controller.
void CheckableEventEnabledOnTriggerStay::OnTriggerEnter(Engine::Collider& other) {
  if (other.GetComponentInParent<Player::IPlayer>())
    checkableEventsProvider->GetCheckableEvent(eventToAchieveOnTriggerStay)->Achieve();
}

// Colliders inside are not counted. If two of the player's colliders enter and one leaves, the
// event is failed while the other is still inside.
void CheckableEventEnabledOnTriggerStay::OnTriggerExit(Engine::Collider& other) {
  if (other.GetComponentInParent<Player::IPlayer>())
    checkableEventsProvider->GetCheckableEvent(eventToAchieveOnTriggerStay)->Fail();
}

void CheckableEventEnabledOnTriggerStay::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void CheckableEventEnabledOnTriggerStay::Reflect(Engine::TypeBuilder<CheckableEventEnabledOnTriggerStay>& t) {
  t.Field("eventToAchieveOnTriggerStay", &CheckableEventEnabledOnTriggerStay::eventToAchieveOnTriggerStay);
}

BRASK_REGISTER_COMPONENT(CheckableEventEnabledOnTriggerStay);

}  // namespace Orvalis::Game::Interaction
