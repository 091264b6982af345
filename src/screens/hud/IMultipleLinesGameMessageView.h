#pragma once
// A title above several lines. Duration -1 keeps a message up until the view is hidden from
// outside; any other duration hides it after the view's own display time of game time. A new
// message replaces the one on screen and ends the wait of the previous one.
#include <string>
#include <vector>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class IMultipleLinesGameMessageView : public virtual IGameView {
 public:
  virtual void SetMessages(const std::vector<std::string>& lines) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Completes when the view has been shown.
  virtual Engine::Task<> ShowMessage(std::string title, std::vector<std::string> lines, float seconds,
                                     Engine::CancellationToken token) = 0;
  // Completes when the display has ended (at once after the show for -1).
  virtual Engine::Task<> ShowMessageWaiting(std::string title, std::vector<std::string> lines, float seconds,
                                            Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
