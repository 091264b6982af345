#pragma once
// The touch sticks' shared arithmetic: the finger's offset from the base, truncated to whole
// pixels and held within the canvas scale times 100 pixels, places the knob; the input is the
// knob's local position over a divisor.
#include <glm/glm.hpp>

#include "core/utils/BidimensionalInput.h"

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::Input {

class StickArithmetic {
 public:
  // Places the knob for a pointer at `pointer` (screen pixels) and answers the input.
  static Utils::BidimensionalInput Place(glm::vec2 pointer, Engine::Transform& knob, Engine::Transform& base,
                                         const Engine::Canvas* canvasParent, float divisor);
};

}  // namespace Orvalis::Game::Input
