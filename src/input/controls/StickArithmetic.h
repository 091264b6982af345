#pragma once
// The touch sticks' shared arithmetic: the finger's offset from the base, truncated to whole
// pixels and held within the canvas scale times 100 pixels, places the knob; the input is the
// knob's local position over a divisor.
#include <glm/glm.hpp>

#include "core/utils/BidimensionalInput.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Input {

class StickArithmetic {
 public:
  // Places the knob for a pointer at `pointer` (screen pixels) and answers the input. The radius
  // comes from the canvas object's local scale (1 without a canvas).
  static Utils::BidimensionalInput Place(glm::vec2 pointer, Engine::Transform& knob, Engine::Transform& base,
                                         const Engine::Transform* canvasParent, float divisor);
};

}  // namespace Orvalis::Game::Input
