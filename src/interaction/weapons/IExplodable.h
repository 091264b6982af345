#pragma once
// Something the player sets off from its item's action button: a bomb, a gas bottle.
namespace Orvalis::Game::Interaction {

class IExplodable {
 public:
  virtual ~IExplodable() = default;
  // Starts the effect and returns at once; the effect runs on the game clock.
  virtual void Explode() = 0;
};

}  // namespace Orvalis::Game::Interaction
