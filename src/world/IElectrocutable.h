#pragma once
// Whatever electricity can shock: enemies, the electric trap and world objects. Deliverers start
// a shock without awaiting it (only the trap's effect on an enemy awaits its timed shock); neither
// form takes a token. A lasting shock raises OnElectrocuted, a timed one OnTemporarilyElectrocuted.
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Environment {

class IElectrocutable {
 public:
  virtual ~IElectrocutable() = default;
  // True while the receiver is under a shock.
  virtual bool Electrocuted() const = 0;
  // A shock of the receiver's own default kind.
  virtual Engine::Task<> Electrocute() = 0;
  // A temporary shock lasting that many seconds of game time.
  virtual Engine::Task<> Electrocute(float seconds) = 0;

  // The seconds the electrocution lasts.
  Engine::Event<float> OnTemporarilyElectrocuted;
  Engine::Event<> OnElectrocuted;
};

}  // namespace Orvalis::Game::Environment
