#pragma once
// The switch shared by an enemy's abilities; stopping an enemy stops every one of them.
namespace Orvalis::Game::IA {

class IAbility {
 public:
  virtual ~IAbility() = default;
  virtual void BeginAbility() = 0;
  virtual void StopAbility() = 0;
};

}  // namespace Orvalis::Game::IA
