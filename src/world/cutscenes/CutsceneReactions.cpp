/*
 * Carries out what a level does when a cutscene begins or ends: toggling objects, changing layers,
 * handling enemies, moving the player, and driving animation, physics, sound, text and analytics.
 * A concrete reaction calls Join from Awake or Start; Join finds the cutscene in the manager's
 * list and subscribes a handler that calls React. This needs cutsceneManager injected first, so an
 * Inject override has to call the base version as well. Targets are checked when React runs, not
 * when the reaction joins. DisableAudiolistenerOnCutscenes stands apart: it has no cutscene name
 * and listens to the manager's own events.
 */
#include "world/cutscenes/CutsceneReactions.h"

#include <stdexcept>

#include <fmt/format.h>

#include "ai/controller/BasicAI.h"
#include "ai/damage/IKillable.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/audio/IAudioZone.h"
#include "flow/audio/IAudioZonesController.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "world/cutscenes/ICutscene.h"

namespace Orvalis::Game::Cutscenes {

namespace {

// Turns an unset or vanished target into an exception naming the component and the field. A
// component named "Door" with no body set gives "Door: 'rb' is not set". Callers pass the result
// of Ref::Get and can use the returned reference without another check.
template <class T>
T& Required(T* target, const Engine::Component& reaction, const char* field) {
  if (!target) throw std::logic_error(fmt::format("{}: '{}' is not set", reaction.Name(), field));
  return *target;
}

// These texts are what analytics receives as GameMode, so renaming one changes the reported data.
// The switch has no default, which lets compilers warn about an unhandled enumerator; a value
// outside the list is sent as its number, so 7 becomes "7".
std::string ModeName(Data::DifficultyMode mode) {
  switch (mode) {
    case Data::DifficultyMode::Ghost: return "Ghost";
    case Data::DifficultyMode::Easy: return "Easy";
    case Data::DifficultyMode::Medium: return "Medium";
    case Data::DifficultyMode::Hard: return "Hard";
  }
  return std::to_string(static_cast<int>(mode));
}

// Every direct child of the object to the layer, which the level must define.
void ChangeChildrenLayer(const Engine::Component& reaction, Engine::GameObject* object, const std::string& layerName) {
  Engine::GameObject& parent = Required(object, reaction, "objectToChangeLayer");
  const int layer = Engine::LayerMask::NameToLayer(layerName);
  // Zero is a usable layer, so only negative results count as unknown. A missing object throws
  // above, whereas an unknown name is logged and leaves the children as they were.
  if (layer < 0) {
    Engine::Debug::LogError(fmt::format("{}: '{}' is not a layer of the level", reaction.Name(), layerName));
    return;
  }
  for (size_t i = 0; i < parent.transform().ChildCount(); ++i)
    parent.transform().GetChild(i)->gameObject().SetLayer(layer);
}

}  // namespace

// The test looks at the whole hierarchy, not the object's own flag: an object under an inactive
// parent counts as inactive and gets SetActive(true). With unactiveIfActived, an object that
// starts inactive goes on at the first play and off at the second; without it, it stays on.
void ToggleObject(Engine::GameObject& object, bool unactiveIfActived) {
  if (!object.ActiveInHierarchy())
    object.SetActive(true);
  else if (unactiveIfActived)
    object.SetActive(false);
}

// The first cutscene with the exact name wins. Without a match cutscene stays null and nothing is
// subscribed, so React can rely on a non-null cutscene. There is one subscription per reaction, so
// a second Join would replace the first.
void CutsceneReaction::Join(On on, bool once) {
  for (ICutscene* candidate : cutsceneManager->Cutscenes())
    if (candidate->CutSceneName() == cutsceneName) {
      cutscene = candidate;
      break;
    }
  if (!cutscene) return;
  Engine::Event<>& event = on == On::Begin ? cutscene->OnCutsceneBegin : cutscene->OnEndCutscene;
  subscription = event.Add([this, once] {
    // Unsubscribing comes first, so a React that throws is not tried again at the next play.
    if (once) subscription.Reset();
    React();
  });
}

void CutsceneReaction::Inject(Engine::Resolver& resolver) { cutsceneManager = &resolver.Resolve<ICutsceneManager>(); }

void CutsceneReaction::Reflect(Engine::TypeBuilder<CutsceneReaction>& t) {
  t.Field("cutsceneName", &CutsceneReaction::cutsceneName);
}

void AchieveCheckableEventOnBeginCutscene::React() {
  // The event is looked up when the cutscene begins, not in Awake, so the provider needs to know
  // the name only by then.
  checkableEventsProvider->GetCheckableEvent(checkableEvent)->Achieve();
}
void AchieveCheckableEventOnBeginCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}
void AchieveCheckableEventOnBeginCutscene::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnBeginCutscene>& t) {
  // Base brings in cutsceneName, which Join depends on; a new reaction type has to include it
  // along with its own fields.
  t.Base<CutsceneReaction>().Field("checkableEvent", &AchieveCheckableEventOnBeginCutscene::checkableEvent);
}
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnBeginCutscene);

void AchieveCheckableEventOnEndCutscene::React() {
  checkableEventsProvider->GetCheckableEvent(checkableEvent)->Achieve();
}
void AchieveCheckableEventOnEndCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}
void AchieveCheckableEventOnEndCutscene::Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEndCutscene>& t) {
  t.Base<CutsceneReaction>().Field("checkableEvent", &AchieveCheckableEventOnEndCutscene::checkableEvent);
}
BRASK_REGISTER_COMPONENT(AchieveCheckableEventOnEndCutscene);

// The target is the reaction's own object. Switching it off does not drop the subscription, so a
// later play can switch it on again.
void ActiveObjectOnBeginCutscene::Reflect(Engine::TypeBuilder<ActiveObjectOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>().Field("unactiveIfActived", &ActiveObjectOnBeginCutscene::unactiveIfActived);
}
BRASK_REGISTER_COMPONENT(ActiveObjectOnBeginCutscene);

// This one joins in Start, unlike its begin counterpart, so an object that has not started by the
// time the cutscene ends does not react.
void ActiveObjectOnEndCutscene::Reflect(Engine::TypeBuilder<ActiveObjectOnEndCutscene>& t) {
  t.Base<CutsceneReaction>().Field("unactiveIfActived", &ActiveObjectOnEndCutscene::unactiveIfActived);
}
BRASK_REGISTER_COMPONENT(ActiveObjectOnEndCutscene);

// Entries that are unset or destroyed are passed over without an error. Each object is judged by
// its own state, so with unactiveIfActived a list of one active and one inactive object swaps the
// two. An object listed twice is toggled twice.
void ActiveOtherObjectsOnBeginCutscene::React() {
  for (const auto& entry : objectsToActive)
    if (Engine::GameObject* object = entry.Get()) ToggleObject(*object, unactiveIfActived);
}
void ActiveOtherObjectsOnBeginCutscene::Reflect(Engine::TypeBuilder<ActiveOtherObjectsOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>()
      .Field("unactiveIfActived", &ActiveOtherObjectsOnBeginCutscene::unactiveIfActived)
      .Field("objectsToActive", &ActiveOtherObjectsOnBeginCutscene::objectsToActive);
}
BRASK_REGISTER_COMPONENT(ActiveOtherObjectsOnBeginCutscene);

void ActiveOtherObjectsOnEndCutscene::React() {
  for (const auto& entry : objectsToActive)
    if (Engine::GameObject* object = entry.Get()) ToggleObject(*object, unactiveIfActived);
}
void ActiveOtherObjectsOnEndCutscene::Reflect(Engine::TypeBuilder<ActiveOtherObjectsOnEndCutscene>& t) {
  t.Base<CutsceneReaction>()
      .Field("unactiveIfActived", &ActiveOtherObjectsOnEndCutscene::unactiveIfActived)
      .Field("objectsToActive", &ActiveOtherObjectsOnEndCutscene::objectsToActive);
}
BRASK_REGISTER_COMPONENT(ActiveOtherObjectsOnEndCutscene);

// The object is passed as a plain pointer so that the helper can report it under its field name
// when it is missing.
void ChangeLayerOfObjectOnBeginCutscene::React() {
  ChangeChildrenLayer(*this, objectToChangeLayer.Get(), changeLayerName);
}
void ChangeLayerOfObjectOnBeginCutscene::Reflect(Engine::TypeBuilder<ChangeLayerOfObjectOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>()
      .Field("objectToChangeLayer", &ChangeLayerOfObjectOnBeginCutscene::objectToChangeLayer)
      .Field("changeLayerName", &ChangeLayerOfObjectOnBeginCutscene::changeLayerName);
}
BRASK_REGISTER_COMPONENT(ChangeLayerOfObjectOnBeginCutscene);

// No earlier layer is remembered: undoing a change made at the beginning means naming the former
// layer here.
void ChangeLayerOfObjectOnEndCutscene::React() {
  ChangeChildrenLayer(*this, objectToChangeLayer.Get(), changeLayerName);
}
void ChangeLayerOfObjectOnEndCutscene::Reflect(Engine::TypeBuilder<ChangeLayerOfObjectOnEndCutscene>& t) {
  t.Base<CutsceneReaction>()
      .Field("objectToChangeLayer", &ChangeLayerOfObjectOnEndCutscene::objectToChangeLayer)
      .Field("changeLayerName", &ChangeLayerOfObjectOnEndCutscene::changeLayerName);
}
BRASK_REGISTER_COMPONENT(ChangeLayerOfObjectOnEndCutscene);

// React cannot wait, so the delayed part runs as a detached task and the other handlers of the
// event are not held up.
void ResetEnemyOnEndCutscene::React() { Reset().Forget(); }

Engine::Task<> ResetEnemyOnEndCutscene::Reset() {
  // The pending death is cancelled before the delay, so it cannot strike the enemy once its AI has
  // restarted. A missing killableEnemy throws here, and the AI is then not restarted.
  Required(killableEnemy.Get(), *this, "killableEnemy").CancelDie();
  Engine::Task<> wait = timeAdapter->Delay(200);
  co_await wait;
  // The reaction may be destroyed during the delay; this check has to come before any member is
  // touched again.
  if (IsDestroyed()) co_return;
  Engine::Task<> restart = Required(enemyAI.Get(), *this, "enemyAI").RestartAI();
  restart.Forget();
}
void ResetEnemyOnEndCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}
void ResetEnemyOnEndCutscene::Reflect(Engine::TypeBuilder<ResetEnemyOnEndCutscene>& t) {
  t.Base<CutsceneReaction>()
      .Field("enemyAI", &ResetEnemyOnEndCutscene::enemyAI)
      .Field("killableEnemy", &ResetEnemyOnEndCutscene::killableEnemy);
}
BRASK_REGISTER_COMPONENT(ResetEnemyOnEndCutscene);

void SendAnalyticEventOnEndCutscene::React() {
  // cutscene needs no check, because React runs only through the subscription Join makes after
  // finding it. A cutscene named "Intro" reports "EndCutscene_Intro", with mode and lives read at
  // that moment.
  analytics->CustomEvent("EndCutscene_" + cutscene->CutSceneName(),
                         {{"GameMode", ModeName(settings->DifficultyMode())}, {"Lifes", settings->CurrentGameLifes()}});
}
void SendAnalyticEventOnEndCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  settings = &resolver.Resolve<Data::ISettings>();
  analytics = &resolver.Resolve<Analytics::IAnalyticsService>();
}
void SendAnalyticEventOnEndCutscene::Reflect(Engine::TypeBuilder<SendAnalyticEventOnEndCutscene>& t) {
  t.Base<CutsceneReaction>();
}
BRASK_REGISTER_COMPONENT(SendAnalyticEventOnEndCutscene);

// Writes the authored value and does not flip it, so further plays set the same value again.
void SetBooleanAnimatorParameterOnEndCutscene::React() {
  Required(animator.Get(), *this, "animator").SetBool(parameterName, valueToSet);
}
void SetBooleanAnimatorParameterOnEndCutscene::Reflect(
    Engine::TypeBuilder<SetBooleanAnimatorParameterOnEndCutscene>& t) {
  t.Base<CutsceneReaction>()
      .Field("animator", &SetBooleanAnimatorParameterOnEndCutscene::animator)
      .Field("parameterName", &SetBooleanAnimatorParameterOnEndCutscene::parameterName)
      .Field("valueToSet", &SetBooleanAnimatorParameterOnEndCutscene::valueToSet);
}
BRASK_REGISTER_COMPONENT(SetBooleanAnimatorParameterOnEndCutscene);

void MovePlayerToTransformOnBeginCutscene::React() {
  // The target is checked before the player, so when both are missing the error names
  // targetTransform.
  Engine::Transform& target = Required(targetTransform.Get(), *this, "targetTransform");
  Required(player, *this, "player").Teleport(&target);
}
void MovePlayerToTransformOnBeginCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  // The component can be created in a level without a player; the absence becomes an error only
  // when React runs.
  player = resolver.TryResolve<Player::IPlayer>();
}
void MovePlayerToTransformOnBeginCutscene::Reflect(Engine::TypeBuilder<MovePlayerToTransformOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>().Field("targetTransform", &MovePlayerToTransformOnBeginCutscene::targetTransform);
}
BRASK_REGISTER_COMPONENT(MovePlayerToTransformOnBeginCutscene);

void PlayAmbienceSoundOnBeginCutscene::React() {
  // The controller is searched for at each play, so it may appear in the scene after this reaction
  // has started. The token comes from the provider, not from the cutscene request, so cancelling
  // that request does not cancel the zone change.
  auto* zones = Engine::Runtime::Current().FindObjectOfType<Audio::IAudioZonesController>();
  Required(zones, *this, "audio zones controller of the scene")
      .ForceEnterZone(&Required(audioZone.Get(), *this, "audioZone"), ctProvider->GetToken());
}
void PlayAmbienceSoundOnBeginCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}
void PlayAmbienceSoundOnBeginCutscene::Reflect(Engine::TypeBuilder<PlayAmbienceSoundOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>().Field("audioZone", &PlayAmbienceSoundOnBeginCutscene::audioZone);
}
BRASK_REGISTER_COMPONENT(PlayAmbienceSoundOnBeginCutscene);

// This reaction does not set the flag back when the cutscene ends.
void KillEnemyOnBeginCutscene::React() { Required(killableEnemy.Get(), *this, "killableEnemy").SetIsAlive(false); }
void KillEnemyOnBeginCutscene::Reflect(Engine::TypeBuilder<KillEnemyOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>().Field("killableEnemy", &KillEnemyOnBeginCutscene::killableEnemy);
}
BRASK_REGISTER_COMPONENT(KillEnemyOnBeginCutscene);

// Clearing the kinematic flag hands the body over to the physics simulation. It stays that way
// after the cutscene, and later plays set the same value.
void EnableRigidbodyOnBeginCutscene::React() { Required(rb.Get(), *this, "rb").SetIsKinematic(false); }
void EnableRigidbodyOnBeginCutscene::Reflect(Engine::TypeBuilder<EnableRigidbodyOnBeginCutscene>& t) {
  t.Base<CutsceneReaction>().Field("rb", &EnableRigidbodyOnBeginCutscene::rb);
}
BRASK_REGISTER_COMPONENT(EnableRigidbodyOnBeginCutscene);

void ShowTextOnEndCutscene::React() {
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvas->GameViews());
  // A missing view is accepted quietly here, unlike the targets checked through Required. The text
  // is localized at the moment of showing, so it follows the language in use then.
  if (!view) return;
  view->ShowMessage(localizationService->GetLocalizedText(textToShow), ctProvider->GetToken(),
                    Engine::Color(0.0f, 0.0f, 0.0f, 0.0f))
      .Forget();
}
void ShowTextOnEndCutscene::Inject(Engine::Resolver& resolver) {
  CutsceneReaction::Inject(resolver);
  canvas = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}
void ShowTextOnEndCutscene::Reflect(Engine::TypeBuilder<ShowTextOnEndCutscene>& t) {
  t.Base<CutsceneReaction>().Field("textToShow", &ShowTextOnEndCutscene::textToShow);
}
BRASK_REGISTER_COMPONENT(ShowTextOnEndCutscene);

void DisableAudiolistenerOnCutscenes::Start() {
  subscription = cutsceneManager->OnCutsceneBegin.Add([this] { Disable(); });
}

// Assigning the subscription swaps the begin handler for the end handler, so further begins are
// ignored until an end arrives. For A begins, B begins, A ends, B ends, the listener goes off at
// the first step and on at the third.
void DisableAudiolistenerOnCutscenes::Disable() {
  // Checked before the swap: if the listener is missing, the exception leaves the begin handler
  // subscribed and the next cutscene tries again.
  Required(audioListener.Get(), *this, "audioListener").SetEnabled(false);
  subscription = cutsceneManager->OnCutsceneEnd.Add([this] { Enable(); });
}

// Mirror of Disable: it re-arms the begin handler, so the pair works for any number of cutscenes
// in turn.
void DisableAudiolistenerOnCutscenes::Enable() {
  Required(audioListener.Get(), *this, "audioListener").SetEnabled(true);
  subscription = cutsceneManager->OnCutsceneBegin.Add([this] { Disable(); });
}

void DisableAudiolistenerOnCutscenes::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<ICutsceneManager>();
}
void DisableAudiolistenerOnCutscenes::Reflect(Engine::TypeBuilder<DisableAudiolistenerOnCutscenes>& t) {
  t.Field("audioListener", &DisableAudiolistenerOnCutscenes::audioListener);
}
BRASK_REGISTER_COMPONENT(DisableAudiolistenerOnCutscenes);

}  // namespace Orvalis::Game::Cutscenes
