#pragma once
#include <string>

namespace Orvalis::Game {

// One spoken line, by its localization key.
class ISubtitleText {
 public:
  virtual ~ISubtitleText() = default;
  virtual const std::string& Key() const = 0;
};

}  // namespace Orvalis::Game
