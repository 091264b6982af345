#pragma once
// The screen on which the player dials a code: it raises CodeEntered with the dialled digits after
// every turn of a wheel (never on showing), and CancelEnterCode on its cancel button.
#include <string>

#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Puzzles {

class IEnterCodeView : public virtual Views::IGameView {
 public:
  Engine::Event<std::string> CodeEntered;
  Engine::Event<> CancelEnterCode;
};

}  // namespace Orvalis::Game::Puzzles
