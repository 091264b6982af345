#pragma once
// One part of an object's starting state that a reset puts back.
namespace Orvalis::Game::Interaction::Resetables {

class IOnReset {
 public:
  virtual ~IOnReset() = default;
  virtual void DOReset() = 0;
};

}  // namespace Orvalis::Game::Interaction::Resetables
