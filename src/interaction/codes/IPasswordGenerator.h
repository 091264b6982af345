#pragma once
// A code generator on the main game object or below it: each call draws a new code for its code id
// (never the previous one), registers it with the codes provider and announces it.
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IPasswordGenerator {
 public:
  virtual ~IPasswordGenerator() = default;
  // Code id, code.
  Engine::Event<const std::string&, const std::string&> OnPasswordGenerated;
  virtual void GeneratePassword() = 0;
};

}  // namespace Orvalis::Game::Interaction
