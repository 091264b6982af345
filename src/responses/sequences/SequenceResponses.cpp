/*
 * Plays a cutscene, a playable, a mini-game, a controls tutorial or a camera animation when an
 * object is used, and keeps the interaction's task open until the sequence ends. The cutscene and
 * camera responses change the scene first, await through UntilDoneOrCancelled, and then run their
 * restoring steps even if the token was cancelled. The mini-game and tutorial responses await
 * their game directly, and the playable response hands its work to PlayPlayable. Services are
 * stored by Inject, which has to run before a use because DoOnInteract dereferences them
 * unchecked.
 */
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/game/IGame.h"
#include "flow/minigames/MiniGame.h"
#include "interaction/IInteractable.h"
#include "platform/async/CancellationToken.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/sequencer/PlayableDirector.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/animations/IPlayAnimation.h"
#include "responses/sequences/AnimateCameraOnInteract.h"
#include "responses/sequences/PlayCutsceneOnInteract.h"
#include "responses/sequences/PlayControlsTutorialOnInteract.h"
#include "responses/sequences/PlayMiniGameOnInteract.h"
#include "responses/sequences/PlayPlayable.h"
#include "responses/sequences/PlayPlayableOnInteract.h"
#include "core/services/ISceneTransitionView.h"
#include "world/cutscenes/ICutscene.h"
#include "core/services/ICutsceneManager.h"

namespace Orvalis::Game::Interaction {

namespace {

// Awaits a fade or a cutscene; a cancellation stops it where it is and the caller goes on.
Engine::Task<> UntilDoneOrCancelled(Engine::Task<> task) {
  // Only OperationCanceled is swallowed; another exception still reaches the awaiting caller and
  // skips its remaining steps. The task is taken by value, so it lives in this coroutine's frame
  // throughout the wait.
  try {
    co_await task;
  } catch (const Engine::OperationCanceled&) {
  }
}

}  // namespace

// Switches the whole game object that carries the camera, not just the camera component. The
// camera is looked up on each call, and a missing player camera or eye makes the call do nothing.
void PlayCutsceneOnInteract::SwitchGameCamera(bool on) {
  if (Player::IPlayerCamera* camera = player->PlayerCamera())
    if (Engine::Camera* eye = camera->Camera()) eye->gameObject().SetActive(on);
}

// Runs in a fixed order: cover the screen, switch cameras, start the cutscene, uncover, wait,
// cover again, clean up, uncover. Without doTransition the same steps run with no cover. A
// cancelled token ends the waits early but skips none of the later steps, so the game camera and
// the gameplay snapshot still come back.
Engine::Task<> PlayCutsceneOnInteract::DoOnInteract(Engine::CancellationToken token) {
  for (const Engine::Ref<Engine::GameObject>& each : objectsToDisableOnStartCutscene)
    if (Engine::GameObject* object = each.Get()) object->SetActive(false);
  // Snapshots are optional, and this blend is not awaited, so it overlaps the fade below.
  if (cutsceneSnapshot) cutsceneSnapshot->TransitionTo(0.5f);
  if (doTransition) {
    Engine::Task<> covering = transitionView->Show(0.35f, token);
    // Awaiting here keeps the camera switch and the cutscene start behind a finished cover.
    // Otherwise the fade is let go and both happen while it is still running.
    if (awaitStartFadeIn) co_await UntilDoneOrCancelled(std::move(covering));
    else covering.Forget();
  }
  if (hideGameCamera) SwitchGameCamera(false);
  // The cutscene is requested before the cover is lifted, so that the reveal does not come ahead
  // of it. Its task is kept and awaited only after Hide has been called, which lets the uncovering
  // run alongside the cutscene.
  Engine::Task<> playing = cutsceneManager->PlayCutscene(cutsceneName, endFadeOutTime, keepCutsceneActive, showPlayerAndEnemies, token);
  if (doTransition) transitionView->Hide(1.0f, token).Forget();
  co_await UntilDoneOrCancelled(std::move(playing));
  float left = 0.0f;
  // The closing fade lasts as long as the cutscene still has to run: if LeftTime gives 1.5 once
  // the wait is over, the cover takes 1.5. With endFadeOutTime at 0, or no cutscene of this name
  // in the list, left stays 0 and the cover is asked for with no duration.
  if (endFadeOutTime != 0.0f)
    for (Cutscenes::ICutscene* cutscene : cutsceneManager->Cutscenes())
      if (cutscene && cutscene->CutSceneName() == cutsceneName) {
        left = cutscene->LeftTime();
        break;
      }
  if (doTransition) {
    Engine::Task<> closing = transitionView->Show(left, token);
    // The cover is awaited so that stopping the cutscene, the camera switch and the object
    // activation below come after it.
    co_await UntilDoneOrCancelled(std::move(closing));
  }
  // A cutscene asked to stay active is stopped here, once the closing cover has been awaited, so
  // it can remain in view during that fade.
  if (keepCutsceneActive) cutsceneManager->StopCutscene(cutsceneName);
  if (hideGameCamera) SwitchGameCamera(true);
  if (gameplaySnapshot) gameplaySnapshot->TransitionTo(0.5f);
  for (const Engine::Ref<Engine::GameObject>& each : objectsToActiveOnEndCutscene)
    if (Engine::GameObject* object = each.Get()) object->SetActive(true);
  // The last uncovering is not awaited, so the interaction finishes while the screen is still
  // clearing.
  if (doTransition) transitionView->Hide(1.0f, token).Forget();
}

void PlayCutsceneOnInteract::Inject(Engine::Resolver& r) {
  cutsceneManager = &r.Resolve<Cutscenes::ICutsceneManager>();
  transitionView = &r.Resolve<Views::ISceneTransitionView>();
  player = &r.Resolve<Player::IPlayer>();
}

void PlayCutsceneOnInteract::Reflect(Engine::TypeBuilder<PlayCutsceneOnInteract>& t) {
  t.Field("cutsceneName", &PlayCutsceneOnInteract::cutsceneName)
      .Field("objectsToDisableOnStartCutscene", &PlayCutsceneOnInteract::objectsToDisableOnStartCutscene)
      .Field("objectsToActiveOnEndCutscene", &PlayCutsceneOnInteract::objectsToActiveOnEndCutscene)
      .Field("keepCutsceneActive", &PlayCutsceneOnInteract::keepCutsceneActive)
      .Field("showPlayerAndEnemies", &PlayCutsceneOnInteract::showPlayerAndEnemies)
      .Field("hideGameCamera", &PlayCutsceneOnInteract::hideGameCamera)
      .Field("endFadeOutTime", &PlayCutsceneOnInteract::endFadeOutTime)
      .Field("awaitStartFadeIn", &PlayCutsceneOnInteract::awaitStartFadeIn)
      .Field("doTransition", &PlayCutsceneOnInteract::doTransition)
      .Field("cutsceneSnapshot", &PlayCutsceneOnInteract::cutsceneSnapshot)
      .Field("gameplaySnapshot", &PlayCutsceneOnInteract::gameplaySnapshot);
}

BRASK_REGISTER_COMPONENT(PlayCutsceneOnInteract);

// Not a coroutine: it returns PlayPlayable's own task, so the caller awaits that directly. The
// interaction's token is left unnamed and is not passed on, so cancelling it does not reach the
// playable through this call.
Engine::Task<> PlayPlayableOnInteract::DoOnInteract(Engine::CancellationToken) {
  return PlayPlayable(cutsceneAnimation, eventToAchieveOnFinishPlayable, disableCutSceneOnFinish, cutsceneSnapshot, gameplaySnapshot,
                      *timeAdapter, *checkableEventsProvider);
}

void PlayPlayableOnInteract::Inject(Engine::Resolver& r) {
  timeAdapter = &r.Resolve<Utils::ITimeAdapter>();
  checkableEventsProvider = &r.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void PlayPlayableOnInteract::Reflect(Engine::TypeBuilder<PlayPlayableOnInteract>& t) {
  t.Field("cutsceneAnimation", &PlayPlayableOnInteract::cutsceneAnimation)
      .Field("eventToAchieveOnFinishPlayable", &PlayPlayableOnInteract::eventToAchieveOnFinishPlayable)
      .Field("disableCutSceneOnFinish", &PlayPlayableOnInteract::disableCutSceneOnFinish)
      .Field("cutsceneSnapshot", &PlayPlayableOnInteract::cutsceneSnapshot)
      .Field("gameplaySnapshot", &PlayPlayableOnInteract::gameplaySnapshot);
}

BRASK_REGISTER_COMPONENT(PlayPlayableOnInteract);

// An unset or vanished mini-game completes at once. The bool result is dropped, and a cancellation
// thrown by the game passes to the caller, since nothing here catches it.
Engine::Task<> PlayMiniGameOnInteract::DoOnInteract(Engine::CancellationToken token) {
  MiniGame* game = miniGame.Get();
  if (!game) co_return;
  Engine::Task<bool> playing = game->PlayGameSequence(token);
  co_await playing;
}

void PlayMiniGameOnInteract::Reflect(Engine::TypeBuilder<PlayMiniGameOnInteract>& t) {
  t.Field("miniGame", &PlayMiniGameOnInteract::miniGame);
}

BRASK_REGISTER_COMPONENT(PlayMiniGameOnInteract);

// Same flow as the mini-game response, but through the IGame interface, so the reference can hold
// another kind of game.
Engine::Task<> PlayControlsTutorialOnInteract::DoOnInteract(Engine::CancellationToken token) {
  IGame* tutorial = controlsTutorial.Get();
  if (!tutorial) co_return;
  Engine::Task<bool> playing = tutorial->PlayGameSequence(token);
  co_await playing;
}

void PlayControlsTutorialOnInteract::Reflect(Engine::TypeBuilder<PlayControlsTutorialOnInteract>& t) {
  t.Field("controlsTutorial", &PlayControlsTutorialOnInteract::controlsTutorial);
}

BRASK_REGISTER_COMPONENT(PlayControlsTutorialOnInteract);

// Sets one state on the whole list without remembering the earlier one; references that no longer
// resolve are skipped.
void AnimateCameraOnInteract::SwitchColliders(bool on) {
  for (const Engine::Ref<Engine::Collider>& each : collidersToAvoid)
    if (Engine::Collider* collider = each.Get()) collider->SetEnabled(on);
}

// The animation is checked before anything is switched off, so a missing one leaves colliders and
// interactable untouched.
Engine::Task<> AnimateCameraOnInteract::DoOnInteract(Engine::CancellationToken token) {
  Player::IPlayAnimation* animation = animationDummy.Get();
  if (!animation) co_return;
  SwitchColliders(false);
  Engine::Ref<IInteractable> interactable = GetComponent<IInteractable>();
  // The object's own interactable is off while the animation plays and is optional: without one,
  // only the colliders are switched.
  if (interactable) interactable->SetEnabled(false);
  Engine::Task<> playing = animation->Play(token);
  co_await UntilDoneOrCancelled(std::move(playing));
  // The object can be destroyed during the wait, so this check has to come before its members are
  // used again.
  if (IsDestroyed()) co_return;
  if (interactable) interactable->SetEnabled(true);
  SwitchColliders(true);
}

void AnimateCameraOnInteract::Reflect(Engine::TypeBuilder<AnimateCameraOnInteract>& t) {
  t.Field("animationDummy", &AnimateCameraOnInteract::animationDummy)
      .Field("collidersToAvoid", &AnimateCameraOnInteract::collidersToAvoid);
}

BRASK_REGISTER_COMPONENT(AnimateCameraOnInteract);

}  // namespace Orvalis::Game::Interaction
