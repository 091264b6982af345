#pragma once
// What callers see of every screen, HUD element and on-screen control: it shows and hides over a
// fade. Interfaces that extend it inherit it virtually, so a view has one OnShow and one OnHide.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Views {

class IWindow {
 public:
  virtual ~IWindow() = default;

  // Raised at the end of a show, and at the end of a hide before any previous window shows again.
  Engine::Event<> OnShow;
  Engine::Event<> OnHide;

  virtual void SetHighLight(bool value) = 0;
  // Showing a visible window or hiding a hidden one completes at once. Cancelling only cuts the
  // fade short: these never end as cancelled. Pass seconds as a float (0.0f, not 0), or the call
  // is ambiguous with the previous-window form.
  virtual Engine::Task<> Show(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Show(float seconds, Engine::CancellationToken token) = 0;
  // The previous window shows again once this one has hidden.
  virtual Engine::Task<> Show(IWindow* previousWindow, Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Hide(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Hide(float seconds, Engine::CancellationToken token) = 0;
};

// Marker of the in-game screens and HUD views that are looked up by interface.
class IGameView : public virtual IWindow {};

}  // namespace Orvalis::Views
