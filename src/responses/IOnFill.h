#pragma once
// A response to its object being filled by a named fill event.
#include <string>

namespace Orvalis::Game::Interaction {

class IOnFill {
 public:
  virtual ~IOnFill() = default;
  virtual void DoOnFill(const std::string& eventName) = 0;
};

}  // namespace Orvalis::Game::Interaction
