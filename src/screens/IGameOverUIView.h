#pragma once
// The game-over screen.
#include <string>

#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Views {

class IGameOverUIView : public virtual IGameView {
 public:
  // Sets the subtitle to the localized text of the key; completes when its own Show has completed.
  virtual Engine::Task<> ShowGameOver(std::string subtitleKey, Engine::CancellationToken token) = 0;

  // Raised once per ShowGameOver when the player presses one of the screen's buttons: true for
  // play again, false for back to the menu.
  Engine::Event<bool> OnChoice;
};

}  // namespace Orvalis::Views
