#pragma once
// A numbered signal that other parts of the level raise by calling Check; OnCheck carries its number.
#include <cstdint>

#include "platform/core/Event.h"

namespace Orvalis::Game::Environment {

class IChecker {
 public:
  virtual ~IChecker() = default;
  virtual void Check() = 0;
  Engine::Event<std::int32_t> OnCheck;
};

}  // namespace Orvalis::Game::Environment
