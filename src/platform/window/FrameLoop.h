#pragma once
// The frame loop of a run: it polls the window, steps the game and draws, until a step says the
// run is over or the window is closed. Four paces:
// - Headless: steps only, as fast as they go.
// - EveryStep: one step and one drawing per frame, so frame N is the same picture on every
//   machine; the last frame is drawn but not presented, so it can still be read back.
// - LastFrame: as EveryStep, but only the last frame is drawn (an offscreen screenshot: no one
//   sees the others, and a drawing changes no game state, so the picture is the same).
// - Display: drawn at the display's rate while the game steps by the fixed delta (FramePacer),
//   catching up with at most four steps after a slow frame; without vsync it sleeps until the
//   next step is due rather than spin.
// A closed window ends the run before the next step.
#include <functional>

namespace Engine {

class FrameLoop {
 public:
  enum class Pace { Headless, EveryStep, LastFrame, Display };

  struct Callbacks {
    std::function<bool()> poll;     // handles the window's events; false once it asks to close
    std::function<bool()> step;     // one logic step; false once the run is over
    std::function<void()> draw;     // draws the frame
    std::function<void()> present;  // shows what was drawn
  };

  // `frameDelta` is the fixed step in seconds; `vsynced` says whether presenting waits for the display.
  static void Run(Pace pace, const Callbacks& callbacks, double frameDelta, bool vsynced);
};

}  // namespace Engine
