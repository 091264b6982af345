#pragma once
// The crouching ability, told at every start of its enemy.
namespace Orvalis::Game::IA {

class ICrouch {
 public:
  virtual ~ICrouch() = default;
  virtual void StartAbility() = 0;
};

}  // namespace Orvalis::Game::IA
