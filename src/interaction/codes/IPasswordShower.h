#pragma once
// Shows a code, or one digit of it at a time, in the level. Positions count from 0; a digit is
// shown only when the shower has a place and a picture for it.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IPasswordShower {
 public:
  virtual ~IPasswordShower() = default;
  // Clears the display, then shows every digit it has room for.
  virtual void ShowPassword(const std::string& code) = 0;
  // False when the code's character at nDigit is not `digit` (a position past the code's end holds
  // none); otherwise shows it where it can, raising OnShowingDigit first, and answers true.
  virtual bool ShowDigitIfMatch(const std::string& code, char digit, std::int32_t nDigit) = 0;
  virtual void Reset() = 0;
  // Digit value, position.
  Engine::Event<std::int32_t, std::int32_t> OnShowingDigit;
};

// The value of a code's character: 0 to 9 for a decimal digit, -1 for anything else.
inline std::int32_t DigitValue(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace Orvalis::Game::Interaction
