#pragma once
// The action button of a carried item: OnActionButtonClicked is raised by every press while the
// button is connected; UpdateText sets the button's label whether it is shown or not.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IActionButtonOnGrabDrop {
 public:
  virtual ~IActionButtonOnGrabDrop() = default;
  virtual void UpdateText(const std::string& text) = 0;
  Engine::Event<> OnActionButtonClicked;
};

}  // namespace Orvalis::Game::Interaction
