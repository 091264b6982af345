#pragma once
// The screen that screen-space canvases fill and pointer positions are measured on, in pixels
// with the origin at the bottom left. Headless runs have no window: the size is whatever was set
// last, 1920x1080 until then. Canvases follow a change at once (Resized).
#include <glm/glm.hpp>

#include "platform/core/Event.h"

namespace Engine {

class Display {
 public:
  static constexpr int DefaultWidth = 1920;
  static constexpr int DefaultHeight = 1080;

  static int Width();
  static int Height();
  static glm::vec2 Size();
  // A size below one pixel on either axis is reported and the current size kept.
  static void SetSize(int width, int height);
  static Event<>& Resized();
};

}  // namespace Engine
