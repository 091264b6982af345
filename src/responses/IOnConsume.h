#pragma once
// A response to its object being consumed, once.

namespace Orvalis::Game::Interaction {

class IOnConsume {
 public:
  virtual ~IOnConsume() = default;
  virtual void DoOnConsume() = 0;
};

}  // namespace Orvalis::Game::Interaction
