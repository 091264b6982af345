#pragma once
// A hints-type screen (the hints screen, the diary): a game view that says when it starts to close,
// which is what the hints service waits for.
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Views {

class IUIView : public virtual IGameView, public virtual IWindow {
 public:
  Engine::Event<> OnCloseHintsViewActionBegin;
};

}  // namespace Orvalis::Views
