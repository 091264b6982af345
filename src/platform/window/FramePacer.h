#pragma once
// Turns the real time between drawn frames into whole logic steps of a fixed length, so a
// windowed run steps the game exactly as a headless one does whatever the display's rate. After a
// slow frame it catches up with at most `maxSteps` steps and lets the rest of the backlog go (the
// game slows down rather than spiral).
namespace Engine {

class FramePacer {
 public:
  explicit FramePacer(double step = 1.0 / 60.0, int maxSteps = 4);

  // Adds the real seconds since the last frame; answers how many steps to run now.
  int Advance(double realSeconds);
  // The fraction of a step already waiting, in [0, 1).
  double Backlog() const { return pending / step; }

 private:
  double step;
  int maxSteps;
  double pending = 0.0;
};

}  // namespace Engine
