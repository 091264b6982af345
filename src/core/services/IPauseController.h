#pragma once
// Stops and restarts the game clock (time scale 0 and 1) for whatever must halt the game. Pauses
// are not counted: the first UnpauseGame resumes the game for every caller that paused it.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game {

class IPauseController {
 public:
  virtual ~IPauseController() = default;

  virtual bool IsPaused() const = 0;
  // Marks the game paused, raises OnPauseGame, then sets the time scale to 0. Without the menu it
  // answers true at once; with it (the game's controller) it runs the pause screen and answers true
  // when the player continues, false when the player leaves, after resuming the game.
  virtual Engine::Task<bool> PauseGame(bool showMenu, Engine::CancellationToken token) = 0;
  // Sets the time scale to 1 and clears the pause; continuing also restores the music and raises
  // OnContinueGame (the game's controller only).
  virtual void UnpauseGame(bool continueGame) = 0;
  Engine::Event<> OnPauseGame;
  Engine::Event<> OnContinueGame;
};

}  // namespace Orvalis::Game
