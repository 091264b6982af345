#pragma once
// Shows one world hint's text: a coloured one-line message, a text with a code filled in, or a
// recipe. The world hint records what GetFinalText answers.
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/core/math/Color.h"

namespace Orvalis::Game::Hints {

class IShowTextSource {
 public:
  virtual ~IShowTextSource() = default;
  // Starts showing and returns before the text is up.
  virtual void ShowText(const std::string& text, Engine::CancellationToken token, Engine::Color color) = 0;
  // The text shown for that localization key.
  virtual std::string GetFinalText(const std::string& text) = 0;
};

}  // namespace Orvalis::Game::Hints
