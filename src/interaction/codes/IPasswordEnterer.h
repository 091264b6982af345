#pragma once
// A lock that takes its code one digit at a time and announces each digit and the complete code.
// The specific announcement (right or wrong digit) comes before OnDigitEntered.
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IPasswordEnterer {
 public:
  virtual ~IPasswordEnterer() = default;
  Engine::Event<> OnPasswordEntered;
  Engine::Event<> OnDigitEnteredRight;
  Engine::Event<> OnDigitEnteredWrong;
  Engine::Event<> OnDigitEntered;
};

}  // namespace Orvalis::Game::Interaction
