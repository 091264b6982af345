#pragma once
// Passes a window's keyboard and mouse to the input devices of a runtime, and gives the window
// the cursor lock and visibility the game asks of the devices. With the mouse acting as touch (a
// touch control scheme played on a desktop), the left button and the pointer are touch 0 and no
// mouse button reaches the devices. Losing focus lets go of every key and button.
#include "platform/window/Window.h"

namespace Engine {

class InputDevices;

class WindowInput {
 public:
  void SetMouseAsTouch(bool value) { mouseAsTouch = value; }
  bool MouseAsTouch() const { return mouseAsTouch; }

  void Feed(const WindowEvent& event, InputDevices& devices);
  void ApplyCursor(const InputDevices& devices, Window& window);

 private:
  bool mouseAsTouch = false;
  bool touching = false;
};

}  // namespace Engine
