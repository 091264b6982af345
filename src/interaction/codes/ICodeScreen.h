#pragma once
// A keypad display standing in the level: keys add characters up to its length, clear empties it,
// enter announces what it shows (and leaves it shown).
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class ICodeScreen {
 public:
  virtual ~ICodeScreen() = default;
  Engine::Event<const std::string&> OnEnteredCode;
  virtual void AddCaracter(const std::string& number) = 0;
  virtual void PressClear() = 0;
  virtual void PressEnterCode() = 0;
  virtual void UpdateScreen() = 0;
};

}  // namespace Orvalis::Game::Interaction
