/*
 * Pauses by setting the global time scale to 0 and resumes by setting it to 1, whatever it was
 * before.
 */
#include "flow/pause/PauseController.h"

#include "platform/core/Time.h"

namespace Orvalis::Game {

Engine::Task<bool> PauseController::PauseGame(bool, Engine::CancellationToken) {
  isPaused = true;
  // Listeners already see IsPaused as true, but run before the time scale changes.
  OnPauseGame.Raise();
  Engine::Time::SetTimeScale(0.0f);
  return Engine::Task<bool>::FromResult(true);
}

void PauseController::UnpauseGame(bool) {
  Engine::Time::SetTimeScale(1.0f);
  isPaused = false;
}

}  // namespace Orvalis::Game
