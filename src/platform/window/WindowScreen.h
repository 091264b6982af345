#pragma once
// The window (or the offscreen target of a screenshot) and what draws into it: the frame renderer,
// with the sprites of the level's "sprites" folder, and the input the window's events feed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/textures/SpriteTextures.h"
#include "platform/render/gl/FrameRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInput.h"

namespace Engine {

class InputDevices;

class WindowScreen {
 public:
  // Null, with `error` filled, when no window or renderer can be made. Sprites are read from the
  // level's folders (LevelContext::Folders).
  static std::unique_ptr<WindowScreen> Open(const WindowOptions& options,
                                            const std::vector<std::filesystem::path>& levelFolders,
                                            std::string& error);

  Window& GetWindow() { return *window; }
  WindowInput& Input() { return input; }

  // Feeds the window's events to the devices; false once one asks the window to close.
  bool PollEvents(InputDevices& devices);
  // Shows the devices' cursor state, then draws the frame into the window's framebuffer.
  void Draw(const InputDevices& devices);
  void Present() { window->Swap(); }

 private:
  std::unique_ptr<Window> window;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<SpriteTextures> sprites;
  WindowInput input;
};

}  // namespace Engine
