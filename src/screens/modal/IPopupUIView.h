#pragma once
// A modal message box: the lines are localization keys shown one per line, the buttons' labels
// keys too (an empty key leaves a label as it was). The answer waits for a press, not for the
// token, which only cuts the fades short.
#include <optional>
#include <string>
#include <vector>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class IPopupUIView : public virtual IGameView {
 public:
  // Absent messages keep the previous text. Answers true.
  virtual Engine::Task<bool> ShowAcceptPopUp(std::optional<std::vector<std::string>> messages, std::string acceptText,
                                             Engine::CancellationToken token) = 0;
  // True for accept, false for cancel; the cancel button shows after the view's delay.
  virtual Engine::Task<bool> ShowAcceptCancelPopUp(std::optional<std::vector<std::string>> messages,
                                                   std::string acceptText, std::string cancelText,
                                                   Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
