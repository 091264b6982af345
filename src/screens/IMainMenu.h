#pragma once
// The main menu. StartGame answers true when the player starts a game from the play menu and
// false once CloseGame runs; it starts hiding the menu before answering. Call it after Show: every
// show replaces the answer.
#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class ISettingsView;

class IMainMenu : public virtual IGameView {
 public:
  virtual ISettingsView* SettingsView() const = 0;
  virtual Engine::Task<bool> StartGame(Engine::CancellationToken token) = 0;
  virtual void CloseGame() = 0;
};

}  // namespace Orvalis::Views
