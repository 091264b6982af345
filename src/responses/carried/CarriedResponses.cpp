/*
 * Implements small scene components that react when an item is grabbed, dropped, consumed or
 * spawned, by changing checkable events, animator bools, active objects, sounds, messages,
 * collision events or the player's masking. Authored values are exposed through Reflect, and
 * services are stored as raw pointers in Inject. The handlers use those pointers without a null
 * check, so injection has to come before the first grab, drop or spawn. Most responses run
 * straight from a DoOn call, while the two spawn components subscribe in Awake to the
 * AppearItemSource on their own object. Tasks started by a handler are not awaited by it.
 */
#include "ai/senses/ITarget.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/ICollisionable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshFilter.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "responses/carried/AchieveCheckableEventOnDrop.h"
#include "responses/carried/ActiveObjectOnGrabDrop.h"
#include "responses/carried/AnimatorParameterOnDrop.h"
#include "responses/carried/AnimatorParameterOnGrabDrop.h"
#include "responses/carried/ChangeMeshOfItemOnSpawn.h"
#include "responses/carried/CheckableEventOnGrabDrop.h"
#include "responses/carried/DoPlayerIsHidenFromEnemiesOnGrabDrop.h"
#include "responses/carried/EnableCollisionDetectionOnDrop.h"
#include "responses/carried/FailCheckableEventOnDrop.h"
#include "responses/carried/FailCheckableEventOnGrab.h"
#include "responses/carried/GrabGrabbableOnSpawn.h"
#include "responses/carried/GrabbableFailCheckableEventOnInteractWith.h"
#include "responses/carried/PlayAnimationOnGrab.h"
#include "responses/carried/PlaySoundOnDrop.h"
#include "responses/carried/SetRotationOnDrop.h"
#include "responses/carried/ShowMessageOnGrab.h"
#include "responses/carried/ShowThroughtImagePlayerVisionViewOnGrabDrop.h"
#include "responses/carried/StopSoundsOfTransformOnGrab.h"
#include "responses/carried/SwitchBetweenObjectsOnDrop.h"
#include "responses/text/TextHelpers.h"
#include "screens/hud/IHudOverlayViews.h"

namespace Orvalis::Game::Interaction {

void ParameterAnimation::Reflect(Engine::TypeBuilder<ParameterAnimation>& t) {
  t.Field("parameterName", &ParameterAnimation::parameterName).Field("parameterValue", &ParameterAnimation::parameterValue);
}

// Looks the event up by name on each call instead of keeping it, and uses the result directly, so
// the authored name has to be one the provider can resolve.
void CheckableEventOnGrabDrop::DoOnGrab() {
  checkableEventsProvider->GetCheckableEvent(eventToAchieveIfObjectOnHand)->Achieve();
}

void CheckableEventOnGrabDrop::DoOnDrop() {
  checkableEventsProvider->GetCheckableEvent(eventToAchieveIfObjectOnHand)->Fail();
}

// Being consumed ends the carry just as a drop does. Without this, an item used up in the hand
// with no drop would leave its event achieved.
void CheckableEventOnGrabDrop::DoOnConsume() {
  checkableEventsProvider->GetCheckableEvent(eventToAchieveIfObjectOnHand)->Fail();
}

// Resolve returns a reference and only its address is kept, so this component does not own the
// provider, which has to outlive it.
void CheckableEventOnGrabDrop::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void CheckableEventOnGrabDrop::Reflect(Engine::TypeBuilder<CheckableEventOnGrabDrop>& t) {
  t.Field("eventToAchieveIfObjectOnHand", &CheckableEventOnGrabDrop::eventToAchieveIfObjectOnHand);
}

BRASK_REGISTER_COMPONENT(CheckableEventOnGrabDrop);

// One way: a later drop does not touch the event, unlike CheckableEventOnGrabDrop, which moves its
// event in both directions.
void FailCheckableEventOnGrab::DoOnGrab() {
  checkableEventsProvider->GetCheckableEvent(failEventName)->Fail();
}

void FailCheckableEventOnGrab::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FailCheckableEventOnGrab::Reflect(Engine::TypeBuilder<FailCheckableEventOnGrab>& t) {
  t.Field("failEventName", &FailCheckableEventOnGrab::failEventName);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnGrab);

void AchieveCheckableEventOnDrop::DoOnDrop() {
  checkableEventsProvider->GetCheckableEvent(eventToFailOnDropName)->Achieve();
}

void AchieveCheckableEventOnDrop::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void AchieveCheckableEventOnDrop::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnDrop>& t) {
  t.Field("eventToFailOnDropName", &AchieveCheckableEventOnDrop::eventToFailOnDropName);
}

BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnDrop);

void FailCheckableEventOnDrop::DoOnDrop() {
  checkableEventsProvider->GetCheckableEvent(eventToFailOnDropName)->Fail();
}

void FailCheckableEventOnDrop::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void FailCheckableEventOnDrop::Reflect(Engine::TypeBuilder<FailCheckableEventOnDrop>& t) {
  t.Field("eventToFailOnDropName", &FailCheckableEventOnDrop::eventToFailOnDropName);
}

BRASK_REGISTER_COMPONENT(FailCheckableEventOnDrop);

// Shared by the enable, grab and drop handlers, which differ only in the name and value pair they
// pass.
void AnimatorParameterOnGrabDrop::Set(const ParameterAnimation& data) { SetBool(data.parameterName, data.parameterValue); }

// Runs on each enable, not just the first. If the object is switched off and on while carried,
// onEnableData overwrites what the grab set when both name the same parameter.
void AnimatorParameterOnGrabDrop::OnEnable() { Set(onEnableData); }

void AnimatorParameterOnGrabDrop::DoOnGrab() {
  Set(onGrabData);
}

// Does not undo the grab by itself: a parameter set by onGrabData keeps its value unless
// onDropData names it too.
void AnimatorParameterOnGrabDrop::DoOnDrop() {
  Set(onDropData);
}

void AnimatorParameterOnGrabDrop::Reflect(Engine::TypeBuilder<AnimatorParameterOnGrabDrop>& t) {
  // Inside this class the bare name AnimatorResponse means the base it was instantiated from,
  // AnimatorResponse<OnGrabDrop>, so no template argument is needed.
  t.Base<AnimatorResponse>()
      .Field("onEnableData", &AnimatorParameterOnGrabDrop::onEnableData)
      .Field("onDropData", &AnimatorParameterOnGrabDrop::onDropData)
      .Field("onGrabData", &AnimatorParameterOnGrabDrop::onGrabData);
}

BRASK_REGISTER_COMPONENT(AnimatorParameterOnGrabDrop);

void AnimatorParameterOnDrop::DoOnDrop() { SetBool(parameterName, parameterValue); }

// parameterName and parameterValue are inherited, so this class has no field of its own to add.
void AnimatorParameterOnDrop::Reflect(Engine::TypeBuilder<AnimatorParameterOnDrop>& t) { t.Base<AnimatorFlagResponse>(); }

BRASK_REGISTER_COMPONENT(AnimatorParameterOnDrop);

// With activeOnGrab true, a grab switches the target on and a drop switches it off; with false the
// two are reversed. An empty reference is skipped.
void ActiveObjectOnGrabDrop::DoOnGrab() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(activeOnGrab);
}

// Forces the opposite of activeOnGrab and does not restore the state from before the grab. A
// target that was already on before a grab with activeOnGrab true ends up off after the drop.
void ActiveObjectOnGrabDrop::DoOnDrop() {
  if (Engine::GameObject* target = objectToActive.Get()) target->SetActive(!activeOnGrab);
}

void ActiveObjectOnGrabDrop::Reflect(Engine::TypeBuilder<ActiveObjectOnGrabDrop>& t) {
  t.Field("objectToActive", &ActiveObjectOnGrabDrop::objectToActive)
      .Field("activeOnGrab", &ActiveObjectOnGrabDrop::activeOnGrab);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnGrabDrop);

void SwitchBetweenObjectsOnDrop::DoOnDrop() {
  Engine::GameObject* first = objectActiveOnBegin.Get();
  Engine::GameObject* second = objectUnactiveOnBegin.Get();
  // Swaps only from the starting arrangement, first on and second off. After one swap the first is
  // off, so the next drop returns here, and the pair stays swapped until something else switches
  // them back. Either reference being empty also means no change.
  if (!first || !second || !first->ActiveInHierarchy() || second->ActiveInHierarchy()) return;
  // The first goes off before the second comes on, so this method never has both switched on at
  // once.
  first->SetActive(false);
  second->SetActive(true);
}

void SwitchBetweenObjectsOnDrop::Reflect(Engine::TypeBuilder<SwitchBetweenObjectsOnDrop>& t) {
  t.Field("objectActiveOnBegin", &SwitchBetweenObjectsOnDrop::objectActiveOnBegin)
      .Field("objectUnactiveOnBegin", &SwitchBetweenObjectsOnDrop::objectUnactiveOnBegin);
}

BRASK_REGISTER_COMPONENT(SwitchBetweenObjectsOnDrop);

void SetRotationOnDrop::DoOnDrop() {
  // Assigns an absolute rotation and does not add to the current one, so repeated drops give the
  // same result however the item was held.
  transform().SetEulerAngles(rotation);
}

void SetRotationOnDrop::Reflect(Engine::TypeBuilder<SetRotationOnDrop>& t) {
  t.Field("rotation", &SetRotationOnDrop::rotation);
}

BRASK_REGISTER_COMPONENT(SetRotationOnDrop);

void PlaySoundOnDrop::DoOnDrop() { PlayAt(transform()); }

void PlaySoundOnDrop::Reflect(Engine::TypeBuilder<PlaySoundOnDrop>& t) { t.Base<PlaySoundResponse>(); }

BRASK_REGISTER_COMPONENT(PlaySoundOnDrop);

// Acts on this component's own transform, so it has to sit on the object whose sounds should stop.
void StopSoundsOfTransformOnGrab::DoOnGrab() { StopAllAt(&transform()); }

void StopSoundsOfTransformOnGrab::Reflect(Engine::TypeBuilder<StopSoundsOfTransformOnGrab>&) {}

BRASK_REGISTER_COMPONENT(StopSoundsOfTransformOnGrab);

void ShowMessageOnGrab::DoOnGrab() {
  // With metOnlyOnce true, the first grab finds met false and shows the message, and the second
  // finds it true and returns. With metOnlyOnce false, met is still set but blocks nothing. met is
  // not a reflected field, so it starts false in each new component.
  if (metOnlyOnce && met) return;
  met = true;
  // The authored message is a key for the localization service, and the text is fetched at each
  // showing, not stored.
  ShowOneLineMessage(*canvasRoot, localizationService->GetLocalizedText(message), ctProvider->GetToken());
}

void ShowMessageOnGrab::Inject(Engine::Resolver& r) {
  canvasRoot = &r.Resolve<Views::ICanvasRoot>();
  localizationService = &r.Resolve<Game::ILocalizationService>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowMessageOnGrab::Reflect(Engine::TypeBuilder<ShowMessageOnGrab>& t) {
  t.Field("message", &ShowMessageOnGrab::message)
      .Field("metOnlyOnce", &ShowMessageOnGrab::metOnlyOnce);
}

BRASK_REGISTER_COMPONENT(ShowMessageOnGrab);

void DoPlayerIsHidenFromEnemiesOnGrabDrop::DoOnGrab() {
  // The target is asked for on each call because the player may have none, in which case the grab
  // masks nothing.
  if (auto* target = player->TargetBehaviour()) target->SetMaskedToEnemiesWithLevel(levelToMask);
}

void DoPlayerIsHidenFromEnemiesOnGrabDrop::DoOnDrop() {
  // Writes level 0 whatever was set before. With the default levelToMask of 1, a grab sets 1 and a
  // drop sets 0; an earlier level from elsewhere is not remembered.
  if (auto* target = player->TargetBehaviour()) target->SetMaskedToEnemiesWithLevel(0);
}

void DoPlayerIsHidenFromEnemiesOnGrabDrop::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
}

void DoPlayerIsHidenFromEnemiesOnGrabDrop::Reflect(Engine::TypeBuilder<DoPlayerIsHidenFromEnemiesOnGrabDrop>& t) {
  t.Field("levelToMask", &DoPlayerIsHidenFromEnemiesOnGrabDrop::levelToMask);
}

BRASK_REGISTER_COMPONENT(DoPlayerIsHidenFromEnemiesOnGrabDrop);

// Returns the first view in list order that implements the see-through interface, or null if none
// does, which both callers check. The search is repeated on each grab and drop, so no pointer is
// kept to a view that may have left the list.
Views::IThroughtImagePlayerVisionView* ShowThroughtImagePlayerVisionViewOnGrabDrop::SeeThroughView() const {
  for (Views::View* view : gameInputControllerManager->GameInputViews())
    if (auto* found = dynamic_cast<Views::IThroughtImagePlayerVisionView*>(view)) return found;
  return nullptr;
}

void ShowThroughtImagePlayerVisionViewOnGrabDrop::DoOnGrab() {
  if (auto* view = SeeThroughView()) view->Show(imageToSeeThroughtSprite, ctProvider->GetToken()).Forget();
}

void ShowThroughtImagePlayerVisionViewOnGrabDrop::DoOnDrop() {
  // Nothing here waits for or cancels the earlier Show, so a quick drop can call Hide while Show
  // is still running.
  if (auto* view = SeeThroughView()) view->Hide(ctProvider->GetToken()).Forget();
}

void ShowThroughtImagePlayerVisionViewOnGrabDrop::Inject(Engine::Resolver& r) {
  gameInputControllerManager = &r.Resolve<Input::IGameInputControllerManager>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowThroughtImagePlayerVisionViewOnGrabDrop::Reflect(Engine::TypeBuilder<ShowThroughtImagePlayerVisionViewOnGrabDrop>& t) {
  t.Field("imageToSeeThroughtSprite", &ShowThroughtImagePlayerVisionViewOnGrabDrop::imageToSeeThroughtSprite);
}

BRASK_REGISTER_COMPONENT(ShowThroughtImagePlayerVisionViewOnGrabDrop);

// Each drop starts its own wait, and a new grab does not cancel it. With a delay of 0.5, drops at
// 10.0 and 10.2 seconds switch the events on at 10.5 and again at 10.7.
void EnableCollisionDetectionOnDrop::DoOnDrop() { EnableLater().Forget(); }

Engine::Task<> EnableCollisionDetectionOnDrop::EnableLater() {
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(detectCollisionsDelay));
  co_await wait;
  // The component can be destroyed during the wait, so this check has to stay after the co_await
  // and before GetComponent.
  if (IsDestroyed()) co_return;
  // Only ever switches the events on; switching them off is left to other code. An object without
  // an ICollisionable is left alone.
  if (auto* collisionable = GetComponent<ICollisionable>()) collisionable->SetFireEventsEnabled(true);
}

void EnableCollisionDetectionOnDrop::Inject(Engine::Resolver& r) {
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void EnableCollisionDetectionOnDrop::Reflect(Engine::TypeBuilder<EnableCollisionDetectionOnDrop>& t) {
  t.Field("detectCollisionsDelay", &EnableCollisionDetectionOnDrop::detectCollisionsDelay);
}

BRASK_REGISTER_COMPONENT(EnableCollisionDetectionOnDrop);

// Not tied to a grab or drop: the class implements neither interface, so the event fails only when
// other code calls this.
void GrabbableFailCheckableEventOnInteractWith::FailEvent() { checkableEventsProvider->GetCheckableEvent(eventToFailName)->Fail(); }

void GrabbableFailCheckableEventOnInteractWith::Inject(Engine::Resolver& r) {
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void GrabbableFailCheckableEventOnInteractWith::Reflect(Engine::TypeBuilder<GrabbableFailCheckableEventOnInteractWith>& t) {
  t.Field("eventToFailName", &GrabbableFailCheckableEventOnInteractWith::eventToFailName);
}

BRASK_REGISTER_COMPONENT(GrabbableFailCheckableEventOnInteractWith);

void GrabGrabbableOnSpawn::Awake() {
  source = GetComponent<AppearItemSource>();
  // Without a source on the same object there is nothing to subscribe to, and the component stays
  // idle.
  if (!source) return;
  // The callback captures this, so the subscription must not outlive the component; its handle is
  // kept in onSpawn. player is read only when an item spawns, so Inject has to run before the
  // first spawn, not necessarily before Awake.
  onSpawn = source->OnSpawnItem.Add([this](Engine::GameObject* spawned, Engine::CancellationToken token) {
    // A null spawn and an object without an IGrabbable are both ignored.
    IGrabbable* item = spawned ? spawned->GetComponent<IGrabbable>() : nullptr;
    if (!item) return;
    // The hands are looked up at each spawn and may be absent. The spawn's own token is passed on,
    // so the grab is tied to the same cancellation as the spawn.
    if (Player::IItemsGrabber* hands = player->ItemsGrabber()) hands->GrabItem(item, token).Forget();
  });
}

void GrabGrabbableOnSpawn::Inject(Engine::Resolver& r) {
  player = &r.Resolve<Player::IPlayer>();
}

void GrabGrabbableOnSpawn::Reflect(Engine::TypeBuilder<GrabGrabbableOnSpawn>&) {}

BRASK_REGISTER_COMPONENT(GrabGrabbableOnSpawn);

void ChangeMeshOfItemOnSpawn::Awake() {
  appearItemSource = GetComponent<AppearItemSource>();
  if (!appearItemSource) return;
  onSpawn = appearItemSource->OnSpawnItem.Add([this](Engine::GameObject* spawned, Engine::CancellationToken) {
    if (!spawned) return;
    // Changes one filter only, so an item with several keeps its other meshes. All spawned items
    // are given the same shared mesh, and meshToApply is passed on even when it is empty.
    if (auto* filter = spawned->GetComponentInChildren<Engine::MeshFilter>(true)) filter->SetMesh(meshToApply);
  });
}

void ChangeMeshOfItemOnSpawn::Reflect(Engine::TypeBuilder<ChangeMeshOfItemOnSpawn>& t) {
  t.Field("meshToApply", &ChangeMeshOfItemOnSpawn::meshToApply);
}

BRASK_REGISTER_COMPONENT(ChangeMeshOfItemOnSpawn);

void PlayAnimationOnGrab::Reflect(Engine::TypeBuilder<PlayAnimationOnGrab>& t) {
  t.Field("eventToFailOnDropName", &PlayAnimationOnGrab::eventToFailOnDropName);
}

BRASK_REGISTER_COMPONENT(PlayAnimationOnGrab);

}  // namespace Orvalis::Game::Interaction
