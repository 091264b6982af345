#pragma once
// The movement control of a scheme (touch stick or W, A, S, D): it raises OnActionBegin whenever
// its input changes and OnActionEnd when the movement ends, on which the player stops.
#include "core/utils/BidimensionalInput.h"
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Engine {
class RectTransform;
}

namespace Orvalis::Game::Input {

class IGameMovementInputView : public virtual Orvalis::Views::IGameView {
 public:
  // The control's rectangle, which the joystick-size setting resizes.
  virtual Engine::RectTransform* RectTransform() const = 0;
  Engine::Event<> OnActionBegin;
  Engine::Event<> OnActionEnd;
  virtual bool Visible() const = 0;
  virtual Orvalis::Utils::BidimensionalInput Input() const = 0;
  virtual void SetInput(float horizontal, float vertical) = 0;
  // Ends a held touch stick's action (knob back, OnActionEnd); the keys do nothing.
  virtual void SetToOrigin() = 0;
};

}  // namespace Orvalis::Game::Input
