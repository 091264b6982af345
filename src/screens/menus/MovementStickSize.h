#pragma once
// The on-screen movement stick as the settings and pause screens size it: a square of 400 units
// at size 1. A stick without a rectangle, or no stick, is left alone.
#include <glm/glm.hpp>

#include "input/IGameMovementInputView.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Views {

inline void SetMovementStickSize(Game::Input::IGameMovementInputView* stick, float size) {
  constexpr float unitsAtSizeOne = 400.0f;
  Engine::RectTransform* rect = stick ? stick->RectTransform() : nullptr;
  if (!rect) return;
  rect->SetSizeDelta(glm::vec2(unitsAtSizeOne * size, unitsAtSizeOne * size));
}

}  // namespace Orvalis::Views
