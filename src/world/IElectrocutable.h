#pragma once
// An enemy or object that electricity can stun for a while.
#include "platform/core/Event.h"

namespace Orvalis::Game::Environment {

class IElectrocutable {
 public:
  virtual ~IElectrocutable() = default;
  // The seconds the electrocution lasts.
  Engine::Event<float> OnTemporarilyElectrocuted;
};

}  // namespace Orvalis::Game::Environment
