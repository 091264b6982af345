#pragma once
// The keyboard, the mouse, the cursor and the touch screen of one runtime, fed from outside (a
// window's events, a replay script, a test) and read by game code through Engine::Input.
//
// Feeding may happen at any time between frames; what was fed shows from the start of the next
// frame to its end. A key that went down and up before a frame reads as pressed and released in
// that frame, and as not held. Mouse movement adds up between frames and reads as the axes
// "Mouse X" and "Mouse Y" for one frame. Touches and, while the cursor is not locked, mouse
// buttons go at once to the current UI event system as pointer events (touch ids from 0, the
// mouse as PointerEventData::MousePointerId).
#include <array>
#include <bitset>
#include <memory>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/KeyCode.h"

namespace Engine {

class TouchScreenKeyboard;

enum class CursorLockMode { None, Locked, Confined };

class InputDevices final : public FrameSystem {
 public:
  static constexpr int KeyCount = 512;
  static constexpr int MouseButtonCount = 3;

  explicit InputDevices(Runtime& runtime);
  ~InputDevices() override;
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // The current runtime's devices, or null when it has none.
  static InputDevices* Current();

  // Feeding. Unknown key codes and button numbers are ignored.
  void SetKey(KeyCode code, bool down);
  void AddMouseDelta(float dx, float dy);
  // Screen pixels from the bottom left.
  void SetMousePosition(glm::vec2 position);
  // 0 left, 1 right, 2 middle.
  void SetMouseButton(int button, bool down);
  void TouchDown(int touchId, glm::vec2 position);
  void TouchMove(int touchId, glm::vec2 position);
  void TouchUp(int touchId, glm::vec2 position);
  // Lets go of every key and button (a window that loses focus).
  void ReleaseAll();

  // Reading, for the current frame.
  bool GetKey(KeyCode code) const;
  bool GetKeyDown(KeyCode code) const;
  bool GetKeyUp(KeyCode code) const;
  // "Mouse X" and "Mouse Y"; 0 for any other name.
  float GetAxis(std::string_view name) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 MousePosition() const { return mousePosition; }

  // The cursor, as the game sets it; a window feeder applies it to the real one.
  CursorLockMode LockState() const { return lockState; }
  void SetLockState(CursorLockMode mode) { lockState = mode; }
  bool CursorVisible() const { return cursorVisible; }
  void SetCursorVisible(bool visible) { cursorVisible = visible; }

  // The on-screen keyboard last opened (see TouchScreenKeyboard), open or closed.
  std::shared_ptr<TouchScreenKeyboard> ScreenKeyboard() const { return screenKeyboard; }
  void SetScreenKeyboard(std::shared_ptr<TouchScreenKeyboard> keyboard) { screenKeyboard = std::move(keyboard); }

  // Makes what was fed since the last frame current; the runtime calls it as each frame begins.
  void BeginFrame() override;
  int Order() const override { return -1000; }

 private:
  std::shared_ptr<TouchScreenKeyboard> screenKeyboard;
  template <size_t N>
  struct Buttons {
    std::bitset<N> held, pendingHeld, pressed, released, pendingPressed, pendingReleased;
    void Set(size_t i, bool down);
    void Begin();
    void Clear();
  };
  static int KeyIndex(KeyCode code);

  Runtime& runtime;
  Buttons<KeyCount> keys;
  Buttons<MouseButtonCount> mouseButtons;
  glm::vec2 mouseDelta{0.0f}, pendingMouseDelta{0.0f};
  glm::vec2 mousePosition{0.0f};
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;
};

// Static reads of the current runtime's devices, as game code expects them; with no devices
// nothing is held and the axes read 0.
class Input {
 public:
  static bool GetKey(KeyCode code);
  static bool GetKeyDown(KeyCode code);
  static bool GetKeyUp(KeyCode code);
  static float GetAxis(std::string_view name);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MousePosition();
};

class Cursor {
 public:
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  static bool Visible();
  static void SetVisible(bool visible);
};

}  // namespace Engine
