#pragma once
// The overlay that lets the player cut a sequence of the level short: its button calls Skip while
// it is shown, and code may call Skip at any time.
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Input {

class IGameInputSkipEventView : public virtual Orvalis::Views::IGameView {
 public:
  Engine::Event<> OnSkip;
  // Raises OnSkip, shown or hidden.
  virtual void Skip() = 0;
};

}  // namespace Orvalis::Game::Input
