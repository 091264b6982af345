#pragma once
// A response whose event name can be set from outside: writing EventToAchieveName replaces the
// name of the event it achieves.
#include <string>

namespace Orvalis::Game::Interaction {

class IAchieveEventConfigurable {
 public:
  virtual ~IAchieveEventConfigurable() = default;
  virtual void SetEventToAchieveName(const std::string& value) = 0;
};

}  // namespace Orvalis::Game::Interaction
