#pragma once
// Puts an object back to its state before it was used.
namespace Orvalis::Game::Puzzles {

class IRestorer {
 public:
  virtual ~IRestorer() = default;
  virtual void Restore() = 0;
};

}  // namespace Orvalis::Game::Puzzles
