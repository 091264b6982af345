/*
 * Builds the window, the renderer and the sprite lookup in that order, giving up at the first that
 * fails, and then feeds events and draws frames with them.
 */
#include "platform/window/WindowScreen.h"

#include "platform/input/InputDevices.h"
#include "platform/render/textures/Texture2D.h"

namespace Engine {

std::unique_ptr<WindowScreen> WindowScreen::Open(const WindowOptions& options,
                                                 const std::vector<std::filesystem::path>& levelFolders,
                                                 std::string& error) {
  auto screen = std::make_unique<WindowScreen>();
  screen->window = Window::Open(options, error);
  if (!screen->window) return nullptr;
  screen->renderer = FrameRenderer::Create(error);
  if (!screen->renderer) return nullptr;
  screen->sprites = std::make_unique<SpriteTextures>(SpriteTextures::ForLevel(levelFolders));
  // The callback holds a plain pointer to the heap object the screen owns, so handing the screen
  // on leaves it valid.
  SpriteTextures* sprites = screen->sprites.get();
  screen->renderer->Ui().SetSpriteSource([sprites](const Sprite& sprite) { return sprites->Get(sprite); });
  return screen;
}

bool WindowScreen::PollEvents(InputDevices& devices) {
  bool open = true;
  window->PollEvents([&](const WindowEvent& e) {
    // Quit only clears the flag; later events of the same poll still reach the input.
    if (e.kind == WindowEvent::Kind::Quit) open = false;
    else input.Feed(e, devices);
  });
  return open;
}

void WindowScreen::Draw(const InputDevices& devices) {
  input.ApplyCursor(devices, *window);
  window->BindFramebuffer();
  renderer->Draw(window->Width(), window->Height());
}

}  // namespace Engine
