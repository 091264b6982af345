#pragma once
// A response to its object being crafted.

namespace Orvalis::Game::Interaction {

class IOnCraft {
 public:
  virtual ~IOnCraft() = default;
  virtual void DoOnCraft() = 0;
};

}  // namespace Orvalis::Game::Interaction
