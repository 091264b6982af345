#pragma once
// The HUD's one-line message. Every form completes as soon as the text is up; the text stays for
// that many seconds of real time (0: the view's own display time), or until the game ends, the
// token of the message that opened the display is cancelled or the view is hidden. A different
// text replaces the shown one and restarts its time; the same text while it is shown is ignored.
// A colour of all zeros keeps the view's default colour.
#include <string>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/math/Color.h"
#include "platform/core/Event.h"

namespace Orvalis::Views {

class IGameMessageView : public virtual IGameView {
 public:
  // Sets the label's text only: no show, no event.
  virtual void SetMessage(std::string value) = 0;
  // Raised each time ShowMessage puts a text up.
  Engine::Event<> OnShowMessage;

  virtual Engine::Task<> ShowMessage(std::string text, float seconds, int maxFontSize, Engine::CancellationToken token,
                                     Engine::Color color) = 0;
  virtual Engine::Task<> ShowMessage(std::string text, float seconds, Engine::CancellationToken token,
                                     Engine::Color color) = 0;
  virtual Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken token, Engine::Color color) = 0;
};

}  // namespace Orvalis::Views
