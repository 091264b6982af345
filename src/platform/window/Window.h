#pragma once
// A desktop window with an OpenGL 3.3 core context, on SDL2. Offscreen, it uses SDL's offscreen
// video driver with EGL, so frames render and read back without an X server. Opening fails with
// a clear message (no display, no GL 3.3) rather than a crash; headless runs never open one.
// One window at a time: it owns SDL's video subsystem while it lives.
//
// The window keeps Display's size equal to its drawable size, so canvases lay out at the size
// players see, and a resize lays them out again.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

namespace Engine {

struct WindowOptions {
  std::string title = "Window";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;  // desktop fullscreen at the display's size
  bool offscreen = false;   // no visible window, no X server
  bool vsync = true;
};

// What the window heard since the last poll, in SDL's terms reduced to what a game reads.
struct WindowEvent {
  enum class Kind { Quit, Resized, FocusLost, FocusGained, KeyDown, KeyUp, MouseMotion, MouseDown, MouseUp, MouseWheel };
  Kind kind = Kind::Quit;
  KeyCode key = KeyCode::None;  // keys; None for a key the game has no code for
  bool repeat = false;       // a key held down repeating
  int button = 0;            // mouse buttons: 0 left, 1 right, 2 middle
  glm::vec2 position{0.0f};  // pointer in pixels, origin at the bottom left as Display counts
  glm::vec2 delta{0.0f};     // motion in pixels (y up); wheel steps
  int width = 0, height = 0;  // Resized: the new drawable size
};

class Window {
 public:
  // Null, with `error` filled, when no window or context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  bool Offscreen() const { return offscreen; }
  // Whether Swap waits for the display's refresh (some drivers and virtual displays refuse).
  bool Vsynced() const { return vsynced; }
  // Shown once in the title bar and the log: the GL version and renderer.
  const std::string& GlDescription() const { return glDescription; }

  // Hands every pending event to `handler`; a resize updates Display first.
  void PollEvents(const std::function<void(const WindowEvent&)>& handler);
  // Makes the window's framebuffer the target of drawing (offscreen: a framebuffer object of the
  // window's size, since the offscreen driver's own surface cannot be resized).
  void BindFramebuffer();
  unsigned FramebufferId() const;
  // Shows the frame drawn since the last swap (waits for the display's refresh with vsync).
  void Swap();
  // Resizes the window (offscreen: the drawable) and updates Display.
  void SetSize(int width, int height);

  // A locked cursor stays in the window and reports relative motion only.
  void SetCursorLocked(bool locked);
  void SetCursorVisible(bool visible);
  bool CursorLocked() const { return cursorLocked; }
  bool CursorVisible() const { return cursorVisible; }

 private:
  Window() = default;
  void RefreshSize();

  struct Impl;
  std::unique_ptr<Impl> impl;
  int width = 0;
  int height = 0;
  bool offscreen = false;
  bool vsynced = false;
  bool cursorLocked = false;
  bool cursorVisible = true;
  std::string glDescription;
};

}  // namespace Engine
