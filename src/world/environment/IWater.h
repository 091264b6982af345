#pragma once
// Marks a water volume: things that fall into it may remove themselves.
namespace Orvalis::Game::Environment {

class IWater {
 public:
  virtual ~IWater() = default;
};

}  // namespace Orvalis::Game::Environment
