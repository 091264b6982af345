#pragma once
// The full-screen transition: Show and Hide fade it in and out.
#include <string>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class ILifeProgressView;

class ISceneTransitionView : public virtual IWindow {
 public:
  // Shows each non-empty text as a one-line message for the messages' default time; completes at
  // once.
  virtual Engine::Task<> ShowTitle(std::string title, std::string subtitle, Engine::CancellationToken token) = 0;
  virtual ILifeProgressView* LifeProgressView() const = 0;
};

}  // namespace Orvalis::Views
