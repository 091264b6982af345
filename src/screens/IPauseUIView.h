#pragma once
// The pause screen: the player chooses to continue or to leave the game.
#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::UI::Widgets {
class IIntWidget;
}

namespace Orvalis::Views {

class IPauseUIView : public virtual IGameView {
 public:
  // The control-hints option: its value is 1 for on, 0 for off.
  virtual UI::Widgets::IIntWidget* ControlsHintsWidget() const = 0;
  Engine::Event<> OnContinueGameActionBegin;
  Engine::Event<> OnExitGameActionBegin;
  // Hides the screen; completes when it has faded out.
  virtual Engine::Task<> BackToMenu(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
