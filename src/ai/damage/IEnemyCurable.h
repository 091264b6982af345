#pragma once
// An enemy that a cure (a spray's particles) takes out of the game; only the first cure acts.
namespace Orvalis::Game::IA {

class IEnemyCurable {
 public:
  virtual ~IEnemyCurable() = default;
  virtual void Cure() = 0;
};

}  // namespace Orvalis::Game::IA
