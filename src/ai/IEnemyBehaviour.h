#pragma once
// One state of an enemy's state machine.
#include "ai/State.h"

namespace Orvalis::Game::IA {

class IEnemyBehaviour {
 public:
  virtual ~IEnemyBehaviour() = default;
  virtual State MyState() const = 0;
};

}  // namespace Orvalis::Game::IA
