#pragma once
// The climbing ability, told at every start of its enemy.
namespace Orvalis::Game::IA {

class IClimb {
 public:
  virtual ~IClimb() = default;
  virtual void StartAbility() = 0;
};

}  // namespace Orvalis::Game::IA
