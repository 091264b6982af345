/*
 * Turns each window event into calls on the devices. `touching` carries over between events, so
 * pointer moves count as touch moves only between a press and its release.
 */
#include "platform/window/WindowInput.h"

#include "platform/input/InputDevices.h"

namespace Engine {

void WindowInput::Feed(const WindowEvent& event, InputDevices& devices) {
  using Kind = WindowEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      // Auto-repeats are dropped, so a held key is set down once.
      if (!event.repeat && event.key != KeyCode::None) devices.SetKey(event.key, event.kind == Kind::KeyDown);
      break;
    case Kind::MouseMotion:
      devices.AddMouseDelta(event.delta.x, event.delta.y);
      devices.SetMousePosition(event.position);
      if (touching) devices.TouchMove(0, event.position);
      break;
    case Kind::MouseDown:
    case Kind::MouseUp: {
      const bool down = event.kind == Kind::MouseDown;
      devices.SetMousePosition(event.position);
      if (!mouseAsTouch) {
        devices.SetMouseButton(event.button, down);
      } else if (event.button == 0 && down != touching) {
        touching = down;
        if (down) devices.TouchDown(0, event.position);
        else devices.TouchUp(0, event.position);
      }
      break;
    }
    case Kind::FocusLost:
      // The touch ends before ReleaseAll, at the last known pointer position.
      if (touching) devices.TouchUp(0, devices.MousePosition());
      touching = false;
      devices.ReleaseAll();
      break;
    default: break;
  }
}

void WindowInput::ApplyCursor(const InputDevices& devices, Window& window) {
  window.SetCursorLocked(devices.LockState() == CursorLockMode::Locked);
  window.SetCursorVisible(devices.CursorVisible());
}

}  // namespace Engine
