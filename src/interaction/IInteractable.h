#pragma once
// An object's interactable, as far as the game flow uses it: whether it may be used.
namespace Orvalis::Game::Interaction {

class IInteractable {
 public:
  virtual ~IInteractable() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
};

}  // namespace Orvalis::Game::Interaction
