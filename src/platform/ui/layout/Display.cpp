/*
 * Keeps the screen size and its resize event in the current runtime context, so code running in
 * the same context shares them.
 */
#include "platform/ui/layout/Display.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/RuntimeContext.h"

namespace Engine {
namespace {
struct DisplayState {
  int width = Display::DefaultWidth;
  int height = Display::DefaultHeight;
  Event<> resized;
};
DisplayState& State() { return RuntimeContext::Current().Get<DisplayState>(); }
}  // namespace

int Display::Width() { return State().width; }
int Display::Height() { return State().height; }
glm::vec2 Display::Size() { return {static_cast<float>(State().width), static_cast<float>(State().height)}; }

void Display::SetSize(int width, int height) {
  DisplayState& state = State();
  if (width < 1 || height < 1) {
    Debug::LogWarning(fmt::format("Display: size {}x{} is unusable; keeping {}x{}", width, height, state.width,
                                  state.height));
    return;
  }
  // Setting the same size again raises nothing, which spares the listeners a new layout.
  if (width == state.width && height == state.height) return;
  state.width = width;
  state.height = height;
  // Raised after both fields are stored, because listeners such as CanvasScaler read Size() from
  // inside the handler.
  state.resized.Raise();
}

Event<>& Display::Resized() { return State().resized; }

}  // namespace Engine
