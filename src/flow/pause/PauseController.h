#pragma once
// The application's pause controller: keeps the flag and the time scale only. It never shows a
// menu, so PauseGame answers true at once, and it never raises OnContinueGame.
#include "core/services/IPauseController.h"

namespace Orvalis::Game {

class PauseController final : public IPauseController {
 public:
  bool IsPaused() const override { return isPaused; }
  Engine::Task<bool> PauseGame(bool showMenu, Engine::CancellationToken token) override;
  // The argument changes nothing here.
  void UnpauseGame(bool continueGame) override;

 private:
  bool isPaused = false;
};

}  // namespace Orvalis::Game
