#pragma once
// The overlay shown while the player looks through a viewpoint: Leave raises OnLeave, and its
// owner then hides it.
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Input {

class ITelescopeInputView : public virtual Orvalis::Views::IGameView {
 public:
  virtual void Leave() = 0;
  Engine::Event<> OnLeave;
};

}  // namespace Orvalis::Game::Input
