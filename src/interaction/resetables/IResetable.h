#pragma once
// An object that can be put back in its starting state: Reset tells every reset component of the
// object and of its children, inactive ones included, to undo its part.
namespace Orvalis::Game::Interaction::Resetables {

class IResetable {
 public:
  virtual ~IResetable() = default;
  virtual void Reset() = 0;
};

}  // namespace Orvalis::Game::Interaction::Resetables
