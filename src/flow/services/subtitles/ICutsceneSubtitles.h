#pragma once
// A cutscene's subtitles, driven by the signals of its sequence: start at its beginning, one
// main or secondary line at each line signal, end at its end. Skipping the cutscene stops them;
// while Paused no line is shown or counted.
namespace Orvalis::Game {

class ICutsceneSubtitles {
 public:
  virtual ~ICutsceneSubtitles() = default;
  virtual bool Paused() const = 0;
  virtual void SetPaused(bool value) = 0;
  virtual void StopSubtitles() = 0;
  virtual void StartSubtitles() = 0;
  virtual void ShowSubtitle() = 0;
  virtual void EndSubtitles() = 0;
  virtual void ShowSecondarySubtitle() = 0;
};

}  // namespace Orvalis::Game
