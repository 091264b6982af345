#pragma once
// A response to its object being released from the player's hand into the world.

namespace Orvalis::Game::Interaction {

class IOnDrop {
 public:
  virtual ~IOnDrop() = default;
  virtual void DoOnDrop() = 0;
};

}  // namespace Orvalis::Game::Interaction
