#pragma once
// Every "{0}" of a localized text replaced by a value, left to right; the value is never searched.
#include <string>

namespace Orvalis::Game::Hints {

inline std::string FillPlaceholder(std::string text, const std::string& value) {
  static const std::string placeholder = "{0}";
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace Orvalis::Game::Hints
