#pragma once
// A component whose played sound name can be replaced from outside: writing StringValue makes it
// play that sound from then on.
#include <string>

namespace Orvalis::Game::Interaction {

class IModificableString {
 public:
  virtual ~IModificableString() = default;
  virtual void SetStringValue(const std::string& value) = 0;
};

}  // namespace Orvalis::Game::Interaction
