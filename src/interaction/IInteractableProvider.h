#pragma once
// Tells other components which interactable stands for an object (the one chosen among several).
namespace Orvalis::Game::Interaction {

class IInteractable;

class IInteractableProvider {
 public:
  virtual ~IInteractableProvider() = default;
  // Null when there is none.
  virtual IInteractable* GetInteractableFromProvider() = 0;
};

}  // namespace Orvalis::Game::Interaction
