#pragma once
// The HUD's one-line message: the text shows for the view's own display time; a colour of all
// zeros keeps the view's default colour; the same text while it is still shown is not shown again.
#include <string>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Color.h"

namespace Orvalis::Views {

class IGameMessageView : public virtual IGameView {
 public:
  virtual Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken token, Engine::Color color) = 0;
};

}  // namespace Orvalis::Views
