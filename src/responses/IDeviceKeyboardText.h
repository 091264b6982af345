#pragma once
// What listeners need of the response that opens the device's on-screen keyboard
// (ShowDeviceKeyboardOnInteract): once the keyboard closes, confirmed or cancelled, it raises
// OnIntroduceTextInKeyboard once with the text it holds.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IDeviceKeyboardText {
 public:
  virtual ~IDeviceKeyboardText() = default;

  Engine::Event<const std::string&> OnIntroduceTextInKeyboard;
};

}  // namespace Orvalis::Game::Interaction
