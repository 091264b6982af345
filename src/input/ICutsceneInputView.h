#pragma once
// The skip overlay of a playing cutscene: its button calls Skip while it is shown (from the end of
// its fade-in to the start of its hide), and code may call Skip at any time.
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Input {

class ICutsceneInputView : public virtual Orvalis::Views::IGameView {
 public:
  // Raises OnSkip, shown or hidden.
  virtual void Skip() = 0;
  Engine::Event<> OnSkip;
};

}  // namespace Orvalis::Game::Input
