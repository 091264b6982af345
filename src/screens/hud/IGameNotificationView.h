#pragma once
// A short text on a panel that comes into view, stays for its lifetime of game time and leaves by
// itself. ShowNotification completes after the whole show, stay and hide.
#include <string>

#include "core/views/IWindow.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Views {

class IGameNotificationView : public virtual IGameView {
 public:
  virtual void SetNotificationMessage(std::string value) = 0;
  virtual Engine::Task<> ShowNotification(std::string message, float lifeTime, Engine::CancellationToken token) = 0;
  // Ends the notification that is up, if any.
  virtual Engine::Task<> HideNotification(float hideTime, Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Views
