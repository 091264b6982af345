#pragma once
// The look control of a scheme (touch area, touch stick or mouse): it raises OnActionBegin with a
// new look input, which the player input controller hands to the camera.
#include "core/utils/BidimensionalInput.h"
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Input {

class IGameLookInputView : public virtual Orvalis::Views::IGameView {
 public:
  Engine::Event<> OnActionBegin;
  virtual bool Visible() const = 0;
  // The look stick and the mouse read nothing while it is false.
  virtual bool Available() const = 0;
  virtual void SetAvailable(bool value) = 0;
  virtual Orvalis::Utils::BidimensionalInput Input() const = 0;
  virtual void SetInput(float horizontal, float vertical) = 0;
};

}  // namespace Orvalis::Game::Input
