#pragma once
// Plays the level's cutscenes by name while the game is hidden and, unless a cutscene runs on game
// time, paused.
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Cutscenes {

class ICutscene;

class ICutsceneManager {
 public:
  virtual ~ICutsceneManager() = default;

  // In level-data order; looked up by exact name, first match.
  virtual const std::vector<ICutscene*>& Cutscenes() const = 0;
  // Completes at once, with an error on the log, when no cutscene has that name. fadeOutTime:
  // seconds before the sequence's end at which the wait stops; keepActiveOnEnd leaves the
  // cutscene's object playing its tail with its sky; showGameOnEnd gives the game back before the
  // request completes.
  virtual Engine::Task<> PlayCutscene(std::string name, float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                                      Engine::CancellationToken token) = 0;
  // True while any request waits for its sequence.
  virtual bool IsPlaying() const = 0;
  // Raised once per played cutscene: after the game has been hidden, and after the wait (and the
  // unpause) before the game is given back.
  Engine::Event<> OnCutsceneBegin;
  Engine::Event<> OnCutsceneEnd;
  virtual void StopCutscene(const std::string& cutsceneName) = 0;
  // Stops every cutscene of the list and clears IsPlaying.
  virtual void StopCutscenes() = 0;
  virtual const std::string& LastCutscenePlayedName() const = 0;
};

}  // namespace Orvalis::Game::Cutscenes
