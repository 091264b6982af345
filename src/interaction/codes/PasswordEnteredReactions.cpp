/*
 * Binds small components to the announcements of a code enterer on the same object. Start, in the
 * common base, finds the enterer and subscribes to the one event picked by the constructor's enum
 * value. When it is raised, React goes through the intermediate class's final override to the
 * concrete class's DoOn method, which acts on authored targets or injected services. Most
 * reactions finish within that call; the two that wait start a coroutine and return at once.
 * Several reactions may share an object, each with its own subscription.
 */
#include "interaction/codes/PasswordEnteredReactions.h"

#include "core/game/data/ByDifficultyFloatProvider.h"
#include "core/game/data/ByDifficultyIntProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ICopyMaker.h"
#include "core/utils/ITimeAdapter.h"
#include "core/services/IAudioProvider.h"
#include "flow/score/GameScore.h"
#include "interaction/Interactable.h"
#include "interaction/codes/CodePasswordGenerator.h"
#include "interaction/codes/IPasswordEnterer.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshFilter.h"
#include "world/environment/IMovementController.h"
#include "world/environment/IMovementSpeedManager.h"

namespace Orvalis::Game::Interaction {

// Without an enterer the component stays unsubscribed for good, since the lookup is made only
// here.
void PasswordEntererReaction::Start() {
  passwordEnterer = GetComponent<IPasswordEnterer>();
  if (!passwordEnterer) return;
  Engine::Event<>* event = nullptr;
  // Each enumerator needs a case: `event` is used after the switch without a null check, so a new
  // announcement must be added here as well.
  switch (announcement) {
    case PasswordAnnouncement::DigitEntered: event = &passwordEnterer->OnDigitEntered; break;
    case PasswordAnnouncement::DigitEnteredRight: event = &passwordEnterer->OnDigitEnteredRight; break;
    case PasswordAnnouncement::DigitEnteredWrong: event = &passwordEnterer->OnDigitEnteredWrong; break;
    case PasswordAnnouncement::PasswordEntered: event = &passwordEnterer->OnPasswordEntered; break;
  }
  // React is virtual, so this single subscription serves all the reaction classes.
  subscription = event->Add([this] { React(); });
}

// Any digit.

void DisableInteractableForSecondsOnDigitEntered::DoOnDigitEntered() { DisableForSeconds().Forget(); }

// Runs detached from the announcement: the interactable is switched off before the first wait, and
// the rest follows when the delay ends.
Engine::Task<> DisableInteractableForSecondsOnDigitEntered::DisableForSeconds() {
  if (Interactable* interactable = interactableToDisable.Get()) interactable->SetEnabled(false);
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(secondsToDisable), ctProvider->GetToken());
  co_await wait;
  // The component may be destroyed during the delay, so this test precedes the next use of its
  // members.
  if (IsDestroyed()) co_return;
  // The reference is resolved again, because the interactable may have gone while the delay ran.
  if (Interactable* interactable = interactableToDisable.Get()) interactable->SetEnabled(true);
}

void DisableInteractableForSecondsOnDigitEntered::Inject(Engine::Resolver& r) {
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
}

void DisableInteractableForSecondsOnDigitEntered::Reflect(
    Engine::TypeBuilder<DisableInteractableForSecondsOnDigitEntered>& t) {
  // Only authored fields are listed; the injected pointers are filled by Inject.
  t.Field("interactableToDisable", &DisableInteractableForSecondsOnDigitEntered::interactableToDisable)
      .Field("secondsToDisable", &DisableInteractableForSecondsOnDigitEntered::secondsToDisable);
}

BRASK_REGISTER_COMPONENT(DisableInteractableForSecondsOnDigitEntered);

// The length of the pause is handed to the controller, so no coroutine or token is needed here.
void PauseMovementControllerOnDigitEntered::DoOnDigitEntered() {
  if (auto* controller = movementController.Get()) controller->PauseMovementForSeconds(secondsToPause);
}

void PauseMovementControllerOnDigitEntered::Reflect(Engine::TypeBuilder<PauseMovementControllerOnDigitEntered>& t) {
  t.Field("movementController", &PauseMovementControllerOnDigitEntered::movementController)
      .Field("secondsToPause", &PauseMovementControllerOnDigitEntered::secondsToPause);
}

BRASK_REGISTER_COMPONENT(PauseMovementControllerOnDigitEntered);

// A right digit.

void AddSpeedOnDigitEnteredRight::DoOnDigitEnteredRight() {
  // Both references are needed: without a value provider there is no amount to add, and nothing
  // happens. The amount is read at each right digit, not stored at the start.
  auto* controller = movementController.Get();
  auto* values = addSpeedValues.Get();
  if (controller && values) controller->AddSpeed(values->GetData());
}

void AddSpeedOnDigitEnteredRight::Reflect(Engine::TypeBuilder<AddSpeedOnDigitEnteredRight>& t) {
  t.Field("movementController", &AddSpeedOnDigitEnteredRight::movementController)
      .Field("addSpeedValues", &AddSpeedOnDigitEnteredRight::addSpeedValues);
}

BRASK_REGISTER_COMPONENT(AddSpeedOnDigitEnteredRight);

// The provider is used unchecked, so Inject must have run before the first announcement.
void PlaySoundOnDigitEnteredRight::DoOnDigitEnteredRight() {
  audioProvider->Play3DSoundAtTransform(audioName, &transform());
}

void PlaySoundOnDigitEnteredRight::Inject(Engine::Resolver& r) { audioProvider = &r.Resolve<Audio::IAudioProvider>(); }

void PlaySoundOnDigitEnteredRight::Reflect(Engine::TypeBuilder<PlaySoundOnDigitEnteredRight>& t) {
  t.Field("audioName", &PlaySoundOnDigitEnteredRight::audioName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnDigitEnteredRight);

// A wrong digit.

void CopyNObjectsByDifficultOnDigitEnterWrong::DoOnDigitEnteredWrong() {
  // With no count provider the count is 0 and no copy is made.
  const int count = nCopies ? nCopies->GetData() : 0;
  // Bounded by both the count and the list: a count of 5 with 3 makers uses all 3, a count of 2
  // uses makers 0 and 1, and a negative count uses none. An empty slot still takes up its turn, so
  // it yields one copy fewer rather than moving on to a later maker.
  for (int i = 0; i < count && static_cast<size_t>(i) < copyMakers.size(); ++i)
    if (Utils::ICopyMaker* maker = copyMakers[static_cast<size_t>(i)].Get()) maker->MakeCopy();
}

void CopyNObjectsByDifficultOnDigitEnterWrong::Reflect(Engine::TypeBuilder<CopyNObjectsByDifficultOnDigitEnterWrong>& t) {
  t.Field("copyMakers", &CopyNObjectsByDifficultOnDigitEnterWrong::copyMakers)
      .Field("nCopies", &CopyNObjectsByDifficultOnDigitEnterWrong::nCopies);
}

BRASK_REGISTER_COMPONENT(CopyNObjectsByDifficultOnDigitEnterWrong);

// The speed is one authored number for all difficulty modes, unlike the amount
// AddSpeedOnDigitEnteredRight reads from a provider.
void SetSpeedOnDigitEnteredWrong::DoOnDigitEnteredWrong() {
  if (auto* controller = movementController.Get()) controller->SetSpeed(speedValue);
}

void SetSpeedOnDigitEnteredWrong::Reflect(Engine::TypeBuilder<SetSpeedOnDigitEnteredWrong>& t) {
  t.Field("movementController", &SetSpeedOnDigitEnteredWrong::movementController)
      .Field("speedValue", &SetSpeedOnDigitEnteredWrong::speedValue);
}

BRASK_REGISTER_COMPONENT(SetSpeedOnDigitEnteredWrong);

// No speed is authored here; the manager decides what the current level means.
void SetSpeedToLevelOnDigitEnteredWrong::DoOnDigitEnteredWrong() {
  if (auto* manager = movementSpeedManager.Get()) manager->SetToCurrentLevel();
}

void SetSpeedToLevelOnDigitEnteredWrong::Reflect(Engine::TypeBuilder<SetSpeedToLevelOnDigitEnteredWrong>& t) {
  t.Field("movementSpeedManager", &SetSpeedToLevelOnDigitEnteredWrong::movementSpeedManager);
}

BRASK_REGISTER_COMPONENT(SetSpeedToLevelOnDigitEnteredWrong);

void PlaySoundOnDigitEnteredWrong::DoOnDigitEnteredWrong() {
  audioProvider->Play3DSoundAtTransform(audioName, &transform());
}

void PlaySoundOnDigitEnteredWrong::Inject(Engine::Resolver& r) { audioProvider = &r.Resolve<Audio::IAudioProvider>(); }

void PlaySoundOnDigitEnteredWrong::Reflect(Engine::TypeBuilder<PlaySoundOnDigitEnteredWrong>& t) {
  t.Field("audioName", &PlaySoundOnDigitEnteredWrong::audioName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnDigitEnteredWrong);

// The complete code.

void AddScoreOnPasswordEntered::DoOnPasswordEntered() {
  // The amount is signed and passed on as authored, so a negative value reaches AddScore
  // unchanged.
  if (GameScore* score = gameScore.Get()) score->AddScore(scoreToAdd);
}

void AddScoreOnPasswordEntered::Reflect(Engine::TypeBuilder<AddScoreOnPasswordEntered>& t) {
  t.Field("gameScore", &AddScoreOnPasswordEntered::gameScore).Field("scoreToAdd", &AddScoreOnPasswordEntered::scoreToAdd);
}

BRASK_REGISTER_COMPONENT(AddScoreOnPasswordEntered);

// Adds a fixed authored amount, with no provider in between as for a right digit.
void AddSpeedOnPasswordEntered::DoOnPasswordEntered() {
  if (auto* controller = movementController.Get()) controller->AddSpeed(addSpeedValue);
}

void AddSpeedOnPasswordEntered::Reflect(Engine::TypeBuilder<AddSpeedOnPasswordEntered>& t) {
  t.Field("movementController", &AddSpeedOnPasswordEntered::movementController)
      .Field("addSpeedValue", &AddSpeedOnPasswordEntered::addSpeedValue);
}

BRASK_REGISTER_COMPONENT(AddSpeedOnPasswordEntered);

// The announcement does not wait for the copy. Each completed code starts its own delay, so two
// codes in quick succession lead to two copies.
void CopyObjectOnPasswordEntered::DoOnPasswordEntered() { CopyAfterDelay().Forget(); }

Engine::Task<> CopyObjectOnPasswordEntered::CopyAfterDelay() {
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(delaySeconds), ctProvider->GetToken());
  co_await wait;
  if (IsDestroyed()) co_return;
  // The maker is resolved only after the delay, so one destroyed in the meantime is skipped.
  if (Utils::ICopyMaker* maker = copyMaker.Get()) maker->MakeCopy();
}

void CopyObjectOnPasswordEntered::Inject(Engine::Resolver& r) {
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
  ctProvider = &r.Resolve<Utils::ICancellationTokenProvider>();
}

void CopyObjectOnPasswordEntered::Reflect(Engine::TypeBuilder<CopyObjectOnPasswordEntered>& t) {
  t.Field("copyMaker", &CopyObjectOnPasswordEntered::copyMaker)
      .Field("delaySeconds", &CopyObjectOnPasswordEntered::delaySeconds);
}

BRASK_REGISTER_COMPONENT(CopyObjectOnPasswordEntered);

// Runs inside the announcement of the complete code, so the generator is asked for a new code
// while the enterer is still raising its event.
void GenerateCodePasswordOnPasswordEntered::DoOnPasswordEntered() {
  if (CodePasswordGeneratorBasic* generator = codePasswordGenerator.Get()) generator->GeneratePassword();
}

void GenerateCodePasswordOnPasswordEntered::Reflect(Engine::TypeBuilder<GenerateCodePasswordOnPasswordEntered>& t) {
  t.Field("codePasswordGenerator", &GenerateCodePasswordOnPasswordEntered::codePasswordGenerator);
}

BRASK_REGISTER_COMPONENT(GenerateCodePasswordOnPasswordEntered);

// Takes the mesh off each filter but leaves the filters and their objects in place. The old meshes
// are not remembered, so nothing in this class can bring them back.
void HideMeshesOnPasswordEntered::DoOnPasswordEntered() {
  for (const auto& holder : meshFilters)
    if (Engine::MeshFilter* filter = holder.Get()) filter->SetMesh(nullptr);
}

void HideMeshesOnPasswordEntered::Reflect(Engine::TypeBuilder<HideMeshesOnPasswordEntered>& t) {
  t.Field("meshFilters", &HideMeshesOnPasswordEntered::meshFilters);
}

BRASK_REGISTER_COMPONENT(HideMeshesOnPasswordEntered);

// Changes no level itself: it makes the same call as SetSpeedToLevelOnDigitEnteredWrong, so a
// level must be raised elsewhere before this runs for the new one to count.
void LevelUpSpeedOnPasswordEntered::DoOnPasswordEntered() {
  if (auto* manager = movementSpeedManager.Get()) manager->SetToCurrentLevel();
}

void LevelUpSpeedOnPasswordEntered::Reflect(Engine::TypeBuilder<LevelUpSpeedOnPasswordEntered>& t) {
  t.Field("movementSpeedManager", &LevelUpSpeedOnPasswordEntered::movementSpeedManager);
}

BRASK_REGISTER_COMPONENT(LevelUpSpeedOnPasswordEntered);

// The sound is placed at this component's own transform, so where the object stands decides where
// it is heard from.
void PlaySoundOnPasswordEntered::DoOnPasswordEntered() { audioProvider->Play3DSoundAtTransform(audioName, &transform()); }

void PlaySoundOnPasswordEntered::Inject(Engine::Resolver& r) { audioProvider = &r.Resolve<Audio::IAudioProvider>(); }

void PlaySoundOnPasswordEntered::Reflect(Engine::TypeBuilder<PlaySoundOnPasswordEntered>& t) {
  t.Field("audioName", &PlaySoundOnPasswordEntered::audioName);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnPasswordEntered);

// Same call as SetSpeedOnDigitEnteredWrong, made for the complete code; the two components hold
// separate authored speeds.
void SetSpeedOnPasswordEntered::DoOnPasswordEntered() {
  if (auto* controller = movementController.Get()) controller->SetSpeed(speedValue);
}

void SetSpeedOnPasswordEntered::Reflect(Engine::TypeBuilder<SetSpeedOnPasswordEntered>& t) {
  t.Field("movementController", &SetSpeedOnPasswordEntered::movementController)
      .Field("speedValue", &SetSpeedOnPasswordEntered::speedValue);
}

BRASK_REGISTER_COMPONENT(SetSpeedOnPasswordEntered);

}  // namespace Orvalis::Game::Interaction
