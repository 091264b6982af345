#pragma once
// One authored cutscene as its manager's list gives it out: the options the manager applies around
// it, its sequence's times, and its own begin event (raised once its sequence has started) and end
// event (raised at the very end of the manager's request, after the game has been given back).
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/math/Color.h"
#include "platform/core/Event.h"

namespace Engine {
class Material;
class Transform;
}  // namespace Engine

namespace Orvalis::Game {
class ICutsceneSubtitles;
}

namespace Orvalis::Game::Cutscenes {

class ICutscene {
 public:
  virtual ~ICutscene() = default;
  // Null when the cutscene has no subtitles.
  virtual ICutsceneSubtitles* Subtitles() const = 0;
  // The cutscene's object, which its manager activates and deactivates.
  virtual Engine::Transform* Transform() const = 0;
  virtual const std::string& CutSceneName() const = 0;
  // Hides the player and the enemies marked to disappear while it plays.
  virtual bool IsGamePlayCutScene() const = 0;
  virtual bool RestartEnemiesAfterCutscene() const = 0;
  virtual bool CanSkip() const = 0;
  virtual bool Skipped() const = 0;
  // Plays on game time, without pausing the game.
  virtual bool UseGameTime() const = 0;
  // Null: the sky stays as it is.
  virtual const std::shared_ptr<Engine::Material>& SkyboxMaterial() const = 0;
  virtual Engine::Color SkyboxColor() const = 0;
  virtual float Duration() const = 0;
  virtual float CurrentTime() const = 0;
  // Seconds left until the sequence's end (or until the short tail after a skip that does not
  // jump).
  virtual float LeftTime() const = 0;
  virtual bool IsPlaying() const = 0;
  Engine::Event<> OnCutsceneBegin;
  Engine::Event<> OnEndCutscene;
  // Keeps the scene fog on while it plays when the darker option is on.
  virtual bool Fog() const = 0;
  // Answers whether an alternative was played instead, by a request of its own.
  virtual Engine::Task<bool> PlayAlternativeCutscene(bool keepActiveOnEnd, bool showGameOnEnd,
                                                     Engine::CancellationToken token) = 0;
  // Ends the pending wait of Play and jumps towards the end; nothing without a pending wait.
  virtual void Skip() = 0;
  // Seeks the sequence, only while it plays.
  virtual void SetTime(float time) = 0;
  // Completes at a skip, when at most fadeOutDuration seconds are left, or when the sequence stops
  // playing. The token is not observed: the wait does not end on cancellation.
  virtual Engine::Task<> Play(float fadeOutDuration, Engine::CancellationToken token) = 0;
  // Raises OnEndCutscene.
  virtual void SetCutsceneFinished() = 0;
};

}  // namespace Orvalis::Game::Cutscenes
