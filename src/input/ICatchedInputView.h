#pragma once
// The caught overlay: its Show completes when the stunned player has broken free, or the escape
// ended otherwise (forced, the game ended, the player was caught, the overlay hidden).
#include "core/views/IWindow.h"

namespace Orvalis::Game::Input {

class ICatchedInputView : public virtual Orvalis::Views::IGameView {
 public:
  // Ends the escape at once.
  virtual void ForceAction() = 0;
};

}  // namespace Orvalis::Game::Input
