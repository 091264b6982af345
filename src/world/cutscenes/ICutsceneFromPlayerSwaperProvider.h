#pragma once
// Plays, through the cutscene manager, the cutscenes listed for the character the player currently
// plays (one drawn at random per entry); completes at once when the scene has no player swapper.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Cutscenes {

class ICutsceneFromPlayerSwaperProvider {
 public:
  virtual ~ICutsceneFromPlayerSwaperProvider() = default;
  virtual Engine::Task<> GetCutsceneForCurrentPlayer(float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                                                     Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Cutscenes
