#pragma once
// The one entry through which the game opens the hints screen: the main menu awaits it, the
// open-hints control starts it without awaiting it.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Hints {

class IHintsService {
 public:
  virtual ~IHintsService() = default;
  // Completes when the screen starts to close; the token does not end the wait. Throws when no
  // hints screen is among the canvas root's views.
  virtual Engine::Task<> OpenHintsView(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Hints
