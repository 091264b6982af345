/*
 * Runs the caller's callbacks in the order the chosen pace asks for, on the calling thread, and
 * returns once step or poll answers false. Only the Display pace looks at the clock; the others
 * take at most one step per turn.
 */
#include "platform/window/FrameLoop.h"

#include <chrono>
#include <thread>

#include "platform/window/FramePacer.h"

namespace Engine {

void FrameLoop::Run(Pace pace, const Callbacks& callbacks, double frameDelta, bool vsynced) {
  switch (pace) {
    case Pace::Headless:
      while (callbacks.step()) {
      }
      return;
    case Pace::EveryStep: {
      for (;;) {
        const bool open = callbacks.poll();
        const bool running = open && callbacks.step();
        callbacks.draw();
        if (!running) return;  // the last frame is read before a swap can lose it
        callbacks.present();
      }
    }
    case Pace::LastFrame:
      while (callbacks.poll() && callbacks.step()) {
      }
      callbacks.draw();
      return;
    case Pace::Display: {
      FramePacer pacer(frameDelta, 4);
      auto last = std::chrono::steady_clock::now();
      // One step runs before anything is drawn, so the first picture shows a game that has
      // stepped.
      bool running = callbacks.step();
      while (running) {
        if (!callbacks.poll()) running = false;
        const auto now = std::chrono::steady_clock::now();
        const int steps = pacer.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        for (int i = 0; i < steps && running; ++i) running = callbacks.step();
        // With a quarter of a 0.02 s step pending, this sleeps 0.75 * 0.02 = 0.015 s.
        if (steps == 0 && !vsynced)
          std::this_thread::sleep_for(std::chrono::duration<double>((1.0 - pacer.Backlog()) * frameDelta));
        callbacks.draw();
        callbacks.present();
      }
      return;
    }
  }
}

}  // namespace Engine
