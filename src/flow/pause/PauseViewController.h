#pragma once
// The game's pause controller. Without the menu it only pauses; with it, it lowers and muffles
// the music, pauses the sound effects, shows the pause screen and answers the player's choice
// (true: continue, false: leave) once the screen has hidden and the game has resumed. Leaving
// keeps the music lowered and the effects paused: the end of the life stops them.
#include <memory>
#include <optional>

#include "core/services/IPauseController.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Event.h"
#include "platform/di/Injectable.h"

namespace Orvalis::Views {
class ICanvasRoot;
class IPauseUIView;
}  // namespace Orvalis::Views
namespace Orvalis::Game::Audio {
class IAudioProvider;
class IMusicController;
}  // namespace Orvalis::Game::Audio

namespace Orvalis::Game {

class PauseViewController final : public IPauseController,
                                  public Engine::Injectable,
                                  public std::enable_shared_from_this<PauseViewController> {
 public:
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Views::ICanvasRoot& canvasRoot, Audio::IAudioProvider& audioProvider,
              Audio::IMusicController& musicController);

  bool IsPaused() const override { return isPaused; }
  Engine::Task<bool> PauseGame(bool showMenu, Engine::CancellationToken token) override;
  // Continuing first brings the music back to full volume, unfiltered, and raises OnContinueGame.
  void UnpauseGame(bool continueGame) override;

 private:
  void Pause();
  Engine::Task<bool> RunPauseScreen(Engine::CancellationToken token);
  void Answer(bool continueGame);

  Audio::IAudioProvider* audioProvider = nullptr;
  Views::ICanvasRoot* canvasRoot = nullptr;
  Audio::IMusicController* musicController = nullptr;
  bool isPaused = false;

  // For the one request that shows the pause screen.
  Views::IPauseUIView* pauseView = nullptr;
  std::optional<Engine::TaskCompletionSource<bool>> choice;
  Engine::Subscription continueSubscription;
  Engine::Subscription exitSubscription;
};

}  // namespace Orvalis::Game
