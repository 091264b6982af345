#pragma once
// The play menu, where the player chooses the difficulty mode and the options of a game.
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Views {

class IPlayMenu : public virtual IWindow {
 public:
  // The player chose to play (plainly or with traps).
  Engine::Event<> OnClickStartGame;
  Engine::Event<> OnClickCloseMenu;
};

}  // namespace Orvalis::Views
