/*
 * Freezes game time and, on request, runs the pause screen as a coroutine. PauseGame stops time
 * first in either case; with the menu, RunPauseScreen then waits on `choice`, which the view's
 * continue or exit event completes through Answer, and it ends by calling UnpauseGame itself.
 * Without the menu the returned task is already complete, and time stands still until someone
 * calls UnpauseGame.
 */
#include "flow/pause/PauseViewController.h"

#include "core/services/IAudioProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/audio/IMusicController.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "screens/IPauseUIView.h"

namespace Orvalis::Game {

namespace {
constexpr float PausedMusicVolume = 0.3f;
constexpr float MusicFadeSeconds = 2.0f;
constexpr float FilterSeconds = 0.01f;
}  // namespace

void PauseViewController::Inject(Engine::Resolver& resolver) {
  Inject(resolver.Resolve<Views::ICanvasRoot>(), resolver.Resolve<Audio::IAudioProvider>(),
         resolver.Resolve<Audio::IMusicController>());
}

void PauseViewController::Inject(Views::ICanvasRoot& canvas, Audio::IAudioProvider& audio,
                                 Audio::IMusicController& music) {
  canvasRoot = &canvas;
  audioProvider = &audio;
  musicController = &music;
}

void PauseViewController::Pause() {
  // Set before the event, so listeners of OnPauseGame already see IsPaused() as true.
  isPaused = true;
  OnPauseGame.Raise();
  Engine::Time::SetTimeScale(0.0f);
}

Engine::Task<bool> PauseViewController::PauseGame(bool showMenu, Engine::CancellationToken token) {
  Pause();
  if (!showMenu) return Engine::Task<bool>::FromResult(true);
  return RunPauseScreen(token);
}

Engine::Task<bool> PauseViewController::RunPauseScreen(Engine::CancellationToken token) {
  musicController->FadeCurrentMusic(PausedMusicVolume, MusicFadeSeconds);
  musicController->FilterCurrentMusic(FilterSeconds);
  audioProvider->PauseSound();

  Views::IPauseUIView* view = Views::ViewExtensions::GetFirstViewOfType<Views::IPauseUIView>(canvasRoot->GameViews());
  if (!view) {
    // Without a screen nobody could ever answer: resume as if the player had continued.
    Engine::Debug::LogError("PauseViewController: no IPauseUIView among the canvas root's game views; resuming");
    audioProvider->UnPauseSound();
    UnpauseGame(true);
    co_return true;
  }
  pauseView = view;
  choice.emplace();
  Engine::Task<bool> answered = choice->Task();
  // Show and Hide both run at time scale 0, so the view cannot rely on scaled time for its
  // transitions.
  co_await view->Show(token);
  // Subscribed only once Show has finished: a press during the transition is not taken as an
  // answer.
  continueSubscription = view->OnContinueGameActionBegin.Add([this] {
    audioProvider->UnPauseSound();
    Answer(true);
  });
  exitSubscription = view->OnExitGameActionBegin.Add([this] { Answer(false); });

  const bool continueGame = co_await answered;
  co_await view->Hide(token);
  pauseView = nullptr;
  choice.reset();
  UnpauseGame(continueGame);
  co_return continueGame;
}

void PauseViewController::Answer(bool continueGame) {
  // Dropping both subscriptions at the first answer keeps a second press from being heard while
  // the screen hides.
  continueSubscription.Reset();
  exitSubscription.Reset();
  if (choice) choice->TrySetResult(continueGame);
}

void PauseViewController::UnpauseGame(bool continueGame) {
  if (continueGame) {
    musicController->FadeCurrentMusic(1.0f, MusicFadeSeconds);
    musicController->UnFilterCurrentMusic(FilterSeconds);
    // Listeners run while the time scale is still 0 and IsPaused() still true.
    OnContinueGame.Raise();
  }
  Engine::Time::SetTimeScale(1.0f);
  isPaused = false;
}

}  // namespace Orvalis::Game
