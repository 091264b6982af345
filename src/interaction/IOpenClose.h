#pragma once
// The open-close part of a door or container.
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {

class IOpenClose {
 public:
  virtual ~IOpenClose() = default;
  virtual bool IsOpen() const = 0;
  // With updateMotion true and animate false it closes at once, without animation.
  virtual Engine::Task<> SetClosed(bool updateMotion, bool animate) = 0;
};

}  // namespace Orvalis::Game::Interaction
