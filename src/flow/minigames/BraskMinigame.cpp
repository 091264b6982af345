/*
 * Runs the board game as a coroutine that waits on a completion source while checkable events
 * drive it from outside. PlayMinigameSequence equips the player, subscribes to the skip,
 * end-of-skip and end events, and sleeps until End completes the source; then it undoes the
 * set-up. Winning is tracked apart from the run, through a subscription made in Start, and only
 * decides whether End clears the board. Skipping does not end the run by itself: it achieves an
 * event and leaves the rest to whatever answers that.
 */
#include "flow/minigames/BraskMinigame.h"

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/ISceneTransitionView.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputSkipEventView.h"
#include "input/IGameInputView.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/hands/IWeaponsRecharger.h"
#include "world/puzzles/IBoard.h"

namespace Brask::Game {

using Orvalis::Views::ViewExtensions;

void BraskMinigame::Inject(Engine::Resolver& resolver) {
  // The base resolves the player, which the sequence uses for the grabber and the recharger.
  MiniGame::Inject(resolver);
  checkableEventsProvider = &resolver.Resolve<Orvalis::CheckableEvents::ICheckableEventsProvider>();
  gameInputControllerManager = &resolver.Resolve<Orvalis::Game::Input::IGameInputControllerManager>();
  transitionView = &resolver.Resolve<Orvalis::Views::ISceneTransitionView>();
}

void BraskMinigame::Start() {
  if (!checkableEventsProvider) return;
  winEvent = checkableEventsProvider->GetCheckableEvent(checkableEventToWinMinigame);
  // Nothing sets the flag back to false, so a win holds for later runs on this object too.
  onWin = winEvent->OnAchieve.Add([this] { won = true; });
}

Engine::GameObject* BraskMinigame::ToolObject() const {
  // The grabbable interface gives no game object here, so this cross-casts to Component. An unset
  // tool, or one that is not a component, gives null, which callers check for.
  auto* component = dynamic_cast<Engine::Component*>(miniGameTool.Get());
  return component ? &component->gameObject() : nullptr;
}

Engine::Task<bool> BraskMinigame::PlayMinigameSequence(Engine::CancellationToken token) {
  // A fresh source for each run: the previous one is already completed and would end this run at
  // once.
  completion = Engine::TaskCompletionSource<bool>();
  Engine::Task<bool> ended = completion.Task();
  // Looked up again on each run; null means no skip button, and each later use checks for it.
  skipView = ViewExtensions::GetFirstViewOfType<Orvalis::Game::Input::IGameInputSkipEventView>(
      gameInputControllerManager->GameInputViews());
  Orvalis::Game::Player::IItemsGrabber* grabber = player->ItemsGrabber();

  Orvalis::Game::Interaction::IGrabbable* tool = miniGameTool.Get();
  if (tool) {
    if (Engine::GameObject* toolObject = ToolObject()) toolObject->SetActive(true);
    co_await grabber->GrabItem(tool, token);
  } else {
    Engine::Debug::LogWarning(fmt::format("{}: 'miniGameTool' is not set; the game runs without it",
                                          gameObject().Name()));
  }
  gameInputControllerManager->GameInputController()->DropItemInputView()->Hide(token).Forget();
  player->WeaponsRecharger()->RechargeCurrentWeapon();

  if (skipView) {
    skipView->Show(token).Forget();
    // The handler starts a coroutine and forgets it, so raising the event does not wait for the
    // transition.
    onSkip = skipView->OnSkip.Add([this, token] { Skip(token).Forget(); });
  }
  endSkipEvent = checkableEventsProvider->GetCheckableEvent(checkableEventToEndSkip);
  onEndSkip = endSkipEvent->OnAchieve.Add([this, token] { EndSkip(token).Forget(); });
  endEvent = checkableEventsProvider->GetCheckableEvent(checkableEventToEndMinigame);
  onEnd = endEvent->OnAchieve.Add([this, token] { End(token); });

  // Suspended here until End sets the result; the clean-up below belongs to the finished run.
  const bool answer = co_await ended;

  // onEndSkip is not reset here, so an end-of-skip event that comes after the game has ended can
  // still fade the transition out.
  onEnd.Reset();
  onSkip.Reset();
  if (skipView) skipView->Hide(token).Forget();
  co_await grabber->DropItem(token);
  if (tool)
    if (Engine::GameObject* toolObject = ToolObject()) toolObject->SetActive(false);
  co_return answer;
}

Engine::Task<> BraskMinigame::Skip(Engine::CancellationToken token) {
  // The event is achieved only after the awaited Show, so reactions to the skip do not start ahead
  // of the transition.
  co_await transitionView->Show(token);
  checkableEventsProvider->GetCheckableEvent(checkableEventToAchieveOnSkip)->Achieve();
}

Engine::Task<> BraskMinigame::EndSkip(Engine::CancellationToken token) {
  if (skipView) skipView->Hide(token).Forget();
  onEndSkip.Reset();
  co_await transitionView->Hide(token);
}

void BraskMinigame::End(Engine::CancellationToken token) {
  // TrySetResult succeeds once per run, so only the first end can clear the board. First end
  // without a win: true and not won, the board is reset. A repeated end: false, the board is left
  // alone. After a win the first end still completes the run but skips the reset.
  if (completion.TrySetResult(false) && !won) {
    if (board)
      board->ResetBoard();
    else
      Engine::Debug::LogWarning(fmt::format("{}: 'board' is not set; nothing to clear", gameObject().Name()));
  }
  // Outside the condition, so a repeated end also hides the transition.
  transitionView->Hide(token).Forget();
}

void BraskMinigame::Reflect(Engine::TypeBuilder<BraskMinigame>& t) {
  t.Base<Orvalis::Game::MiniGame>()
      .Field("checkableEventToEndMinigame", &BraskMinigame::checkableEventToEndMinigame)
      .Field("checkableEventToWinMinigame", &BraskMinigame::checkableEventToWinMinigame)
      .Field("checkableEventToAchieveOnSkip", &BraskMinigame::checkableEventToAchieveOnSkip)
      .Field("checkableEventToEndSkip", &BraskMinigame::checkableEventToEndSkip)
      .Field("miniGameTool", &BraskMinigame::miniGameTool)
      .Field("board", &BraskMinigame::board);
}

BRASK_REGISTER_COMPONENT(BraskMinigame);

}  // namespace Brask::Game
