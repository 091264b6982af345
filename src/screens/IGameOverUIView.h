#pragma once
// The game-over screen.
#include <string>

#include "core/views/IWindow.h"

namespace Orvalis::Views {

class IGameOverUIView : public virtual IGameView {
 public:
  // Sets the subtitle to the localized text of the key; completes when its own Show has completed.
  virtual Engine::Task<> ShowGameOver(std::string subtitleKey, Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
