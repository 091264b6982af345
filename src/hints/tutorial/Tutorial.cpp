/*
 * Runs a tutorial as one coroutine whose outcome sits in a single completion source. The run sets
 * up the level, subscribes its handlers, awaits each step in turn and then awaits the source. The
 * handlers for the end event, the end of the game, a kill and a quit all complete that source, and
 * the first to do so fixes the answer. A failure in a step is held back until the level has been
 * restored. The lists of interactables and selectables are filled by the run and read by SetInUse.
 */
#include "hints/tutorial/Tutorial.h"

#include <exception>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IGameRestarter.h"
#include "core/services/ILocalizationService.h"
#include "hints/tutorial/ControlsTutorial.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/Interactable.h"
#include "interaction/Selectable.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/math/Color.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Game::Tutorial {

namespace {
const Engine::Color DefaultColour{0.0f, 0.0f, 0.0f, 0.0f};
}

void Tutorial::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  gameRestarter = &resolver.Resolve<IGameRestarter>();
  player = &resolver.Resolve<Player::IPlayer>();
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

void Tutorial::QuitTutorial() { cancelTutorialEvent.Raise(); }

// Works on the lists the run has filled, so it has no effect before they are built. A selectable
// is switched through its colliders, and empty collider entries are passed over.
void Tutorial::SetInUse(bool inUse) {
  for (Interaction::IInteractable* interactable : interactables) interactable->SetEnabled(inUse);
  for (Interaction::ISelectable* selectable : selectables)
    for (Engine::Collider* collider : selectable->Collider())
      if (collider) collider->SetEnabled(inUse);
}

Engine::Task<bool> Tutorial::PlayGameSequence(Engine::CancellationToken token) {
  auto* messageView = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  // The view is found through a raw pointer and may be destroyed during the long waits below. This
  // reference tells at the end whether it still exists.
  Engine::Ref<Engine::Component> messageOwner(dynamic_cast<Engine::Component*>(messageView));
  if (messageView)
    messageView->ShowMessage(localizationService->GetLocalizedText(startTutorialMessage), token, DefaultColour).Forget();

  // The player is only moved when the posture differs from the wanted one, and the run waits for
  // the movement to finish before going on.
  if (playerBeginStandUp && !player->IsStanding()) co_await player->StandUp(token);
  else if (!playerBeginStandUp && player->IsStanding()) co_await player->BendDown(token);
  co_await gameInputControllerManager->HideMovementControlsView(token);

  // Without clearing, a second run would add the same objects again. Authored references that are
  // empty are left out, so SetInUse needs no null check.
  interactables.clear();
  selectables.clear();
  for (const auto& interactable : interactablesToDisable)
    if (interactable) interactables.push_back(interactable.Get());
  for (const auto& selectable : selectablesToDisable)
    if (selectable) selectables.push_back(selectable.Get());
  SetInUse(false);
  for (const auto& shown : objectsToActive)
    if (shown) shown->SetActive(true);

  auto endEvent = checkableEventsProvider->GetCheckableEvent(eventToEndTutorial);
  Engine::TaskCompletionSource<bool> ended;
  ControlsTutorial* current = nullptr;
  bool keepOn = true;
  for (const std::string& name : eventsToFailOnBeginTutorial) checkableEventsProvider->GetCheckableEvent(name)->Fail();

  // Completing the source may resume the run, which removes these handlers while one runs: each
  // copies what it needs before completing and touches nothing of its own afterwards.
  auto finish = [ended] {
    // Leaves keepOn alone: when the end event arrives during a step, the remaining steps still
    // play and the answer is true.
    Engine::TaskCompletionSource<bool> source = ended;
    source.TrySetResult(true);
  };
  // With three steps and a kill during the second, the source gets false, the second step is told
  // to quit, and the loop breaks before the third. If the source was already completed with true,
  // that answer stands, though the later steps are still dropped.
  auto cancel = [ended, &keepOn, &current] {
    Engine::TaskCompletionSource<bool> source = ended;
    ControlsTutorial* step = current;
    keepOn = false;
    source.TrySetResult(false);
    if (step) step->QuitTutorial();
  };
  // The cancel handlers refer to keepOn and current, which live in this coroutine's frame, so the
  // subscriptions must not outlast the run.
  std::vector<Engine::Subscription> handlers;
  handlers.push_back(gameRestarter->OnEndGame.Add(finish));
  handlers.push_back(endEvent->OnAchieve.Add(finish));
  handlers.push_back(player->OnKilledByEnemy.Add(cancel));
  handlers.push_back(cancelTutorialEvent.Add(cancel));

  std::exception_ptr failure;
  bool answer = false;
  try {
    for (const auto& step : miniTutorials) {
      if (!keepOn) break;
      // Being alive is checked again before each step, so a player who is alive again gets the
      // later ones.
      if (!player->Alive() || !step) continue;
      current = step.Get();
      Engine::Task<bool> played = current->PlayGameSequence(token);
      co_await played;
      current = nullptr;
    }
    answer = co_await ended.Task();
  } catch (...) {
    // Held rather than passed on at once, so that the cleanup below runs for failures too.
    failure = std::current_exception();
  }
  handlers.clear();

  if (!failure && answer) {
    if (!endTutorialMessage.empty() && messageView && messageOwner)
      messageView->ShowMessage(localizationService->GetLocalizedText(endTutorialMessage), token, DefaultColour).Forget();
    // The sound depends only on the answer, so it plays even when there is no end message or the
    // view is gone.
    audioProvider->PlaySound(endTutorialSound);
  }
  SetInUse(true);
  for (const auto& shown : objectsToActive)
    if (shown) shown->SetActive(false);
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

// Exposes the authored fields only. The two messages are marked as localization keys and the sound
// as a sound group.
void Tutorial::Reflect(Engine::TypeBuilder<Tutorial>& t) {
  t.Field("playerBeginStandUp", &Tutorial::playerBeginStandUp)
      .Field("miniTutorials", &Tutorial::miniTutorials)
      .Field("interactablesToDisable", &Tutorial::interactablesToDisable)
      .Field("selectablesToDisable", &Tutorial::selectablesToDisable)
      .Field("objectsToActive", &Tutorial::objectsToActive)
      .Field("eventsToFailOnBeginTutorial", &Tutorial::eventsToFailOnBeginTutorial)
      .Field("startTutorialMessage", &Tutorial::startTutorialMessage).Names(Engine::NameKind::LocalizationKey)
      .Field("endTutorialMessage", &Tutorial::endTutorialMessage).Names(Engine::NameKind::LocalizationKey)
      .Field("eventToEndTutorial", &Tutorial::eventToEndTutorial)
      .Field("endTutorialSound", &Tutorial::endTutorialSound).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(Tutorial);

}  // namespace Orvalis::Game::Tutorial
