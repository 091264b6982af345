/*
 * Plays one of three closing sequences and reports whether another game is wanted. Each sequence
 * tells the game restarter that the game has ended, covers the screen and switches the player
 * object off under that cover. Completing and losing then go on to a cutscene and a view that
 * collects the player's choice, while leaving stops at the covered screen. Views are looked up on
 * the canvas root at the moment they are needed.
 */
#include "game/phases/EndingPhase.h"

#include <optional>
#include <string>

#include "core/data/ISettings.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "game/phases/GameAnalytics.h"
#include "game/phases/PhaseSupport.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "screens/ICompleteGameUIView.h"
#include "screens/IGameOverUIView.h"
#include "world/cutscenes/ICutsceneFromPlayerSwaperProvider.h"

namespace Orvalis::Game {

EndingPhase::EndingPhase(Services services, Engine::Ref<Engine::Component> gameOverCutscenesProvider)
    : s(services), gameOverCutscenesProvider(std::move(gameOverCutscenesProvider)) {}

Engine::Task<bool> EndingPhase::Play(GameEnd end, Engine::CancellationToken token) {
  bool again = false;
  switch (end) {
    case GameEnd::Lost: again = co_await LoseGame(token); break;
    case GameEnd::Completed: again = co_await CompleteGame(token); break;
    // Leaving offers no choice, so `again` keeps its initial false.
    case GameEnd::Left: co_await LeaveGame(token); break;
  }
  co_return again;
}

Engine::Task<bool> EndingPhase::CompleteGame(Engine::CancellationToken token) {
  co_await s.sceneTransitionView.Show(1.0f, token);
  s.gameRestarter.EndGame();
  SetPlayerObjectActive(s.player, false);
  // The task is awaited only after the one-second Hide; awaiting it here would keep the screen
  // covered until the credits task had finished.
  Engine::Task<> credits = s.cutsceneManager.PlayCutscene("Credits", 110.0f, true, false, token);
  co_await s.sceneTransitionView.Hide(1.0f, token);
  co_await credits;
  auto& view = RequiredView(
      Views::ViewExtensions::GetFirstViewOfType<Views::ICompleteGameUIView>(s.canvasRoot.GameViews()),
      "completion view");
  view.Show(token).Forget();
  std::string key = "endgame_ui_text_challenge";
  if (s.settings.DifficultyMode() == Data::DifficultyMode::Hard) key.clear();
  co_await view.ShowGameComplete(key, token);
  co_await s.sceneTransitionView.Show(token);
  // Stopped only once the screen is covered, so the player does not see the cutscene being cut
  // off.
  s.cutsceneManager.StopCutscene("Credits");
  co_return view.PlayAgainChosen();
}

Engine::Task<> EndingPhase::LeaveGame(Engine::CancellationToken token) {
  co_await s.sceneTransitionView.Show(2.0f, token);
  s.gameRestarter.EndGame();
  SetPlayerObjectActive(s.player, false);
}

Engine::Task<bool> EndingPhase::LoseGame(Engine::CancellationToken token) {
  s.gameRestarter.EndGame();
  s.analytics.GameOver();
  co_await s.sceneTransitionView.Show(2.0f, token);
  SetPlayerObjectActive(s.player, false);
  co_await s.timeAdapter.Delay(500, token);
  s.sceneTransitionView.Hide(1.0f, token).Forget();
  // The field holds a plain component, so the interface is found by a cast; an empty reference or
  // a component without it skips the cutscene.
  if (auto* provider = dynamic_cast<Cutscenes::ICutsceneFromPlayerSwaperProvider*>(gameOverCutscenesProvider.Get()))
    co_await provider->GetCutsceneForCurrentPlayer(5.0f, true, false, token);
  std::string subtitle = "gameover_ui_text_subtitle2";
  // The name may also be that of an earlier cutscene, such as the introduction, when none played
  // here; the subtitle then stays at the second text.
  if (s.cutsceneManager.LastCutscenePlayedName() == "GameOver1") subtitle = "gameover_ui_text_subtitle1";
  auto& view = RequiredView(
      Views::ViewExtensions::GetFirstViewOfType<Views::IGameOverUIView>(s.canvasRoot.GameViews()), "game-over view");
  // The screen stays 9 s, or until the player presses one of its buttons.
  Engine::CancellationTokenSource choice = Engine::CancellationTokenSource::CreateLinkedTokenSource(token);
  // Declared, like `choice`, before the subscription because the handler writes to both by
  // reference. The first press counts and later ones are ignored.
  std::optional<bool> chosen;
  Engine::Subscription onChoice = view.OnChoice.Add([&chosen, &choice](bool playAgain) {
    if (chosen) return;
    chosen = playAgain;
    choice.Cancel();
  });
  // The handler is already listening, so a press while the view is still appearing is kept, and
  // the wait below then starts with a cancelled token.
  co_await view.ShowGameOver(subtitle, token);
  try {
    const Engine::CancellationToken waiting = choice.Token();
    co_await s.timeAdapter.Delay(9000, waiting);
  } catch (const Engine::OperationCanceled&) {
    // A press sets `chosen` before it cancels, so a cancellation without a choice came from the
    // caller's token and must go on up.
    if (!chosen) throw;
  }
  onChoice.Reset();
  // Nothing to stop when no cutscene has played in this run (the introduction skipped, no
  // game-over cutscene for the character): stopping an unknown name is an error.
  if (!s.cutsceneManager.LastCutscenePlayedName().empty())
    s.cutsceneManager.StopCutscene(s.cutsceneManager.LastCutscenePlayedName());
  view.Hide(token).Forget();
  // Nine seconds without a press count as not playing again.
  co_return chosen.value_or(false);
}

}  // namespace Orvalis::Game
