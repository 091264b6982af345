#pragma once
// A numbered signal that other parts of the level raise by calling Check.
namespace Orvalis::Game::Environment {

class IChecker {
 public:
  virtual ~IChecker() = default;
  virtual void Check() = 0;
};

}  // namespace Orvalis::Game::Environment
