#pragma once
// The HUD's subtitle view. Each Show first shows the view (with its own fade) when it is not
// visible, then shows the text in its main, secondary or top line for that many seconds (0: the
// line's default time) in the colour given (all four components 0: the line's default colour).
#include <string>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/math/Color.h"

namespace Orvalis::Views {

class ISubtitleView : public virtual IGameView {
 public:
  virtual Engine::Task<> ShowMainSubtitle(std::string text, float seconds, Engine::CancellationToken token,
                                          Engine::Color color) = 0;
  virtual Engine::Task<> ShowSecondarySubtitle(std::string text, float seconds, Engine::CancellationToken token,
                                               Engine::Color color) = 0;
  virtual Engine::Task<> ShowTopSubtitle(std::string text, float seconds, Engine::CancellationToken token,
                                         Engine::Color color) = 0;
  // Hides the subtitle lines and the view.
  virtual Engine::Task<> HideSubtitles(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
