#pragma once
// The lives-lost animation of the scene transition.
#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class ILifeProgressView : public virtual IWindow {
 public:
  // Shows the view and animates the marks of the lives lost in this game; completes when the
  // animation has ended, leaving the view shown.
  virtual Engine::Task<> ShowLifeProgress(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
