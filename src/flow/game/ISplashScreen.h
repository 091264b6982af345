#pragma once
// The start-up splash as the launcher sees it: Play starts it and returns at once; OnSplashFinished
// is raised when it is over, including when it failed to play. Implemented by the world's video
// splash screen.
#include "platform/core/Event.h"

namespace Orvalis::Game {

class ISplashScreen {
 public:
  virtual ~ISplashScreen() = default;

  Engine::Event<> OnSplashFinished;

  virtual void Play() = 0;
};

}  // namespace Orvalis::Game
