#pragma once
// What the player's crosshair looks for: the object's name, its interact icon, its parts and
// colliders, and its select and unselect responses. Select and Unselect act only on a change.
#include <string>
#include <vector>

namespace Engine {
class Collider;
class Sprite;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

class IConsumable;
class IGrabbable;
class IInteractable;

class ISelectable {
 public:
  virtual ~ISelectable() = default;
  // The localization key of the object's name.
  virtual const std::string& ItemName() const = 0;
  virtual void SetItemName(std::string value) = 0;
  // Empty until SetLocalizedName.
  virtual const std::string& LocalizedName() const = 0;
  // The object's parts, each null when missing.
  virtual IInteractable* Interactable() const = 0;
  virtual IGrabbable* Grabbable() const = 0;
  virtual IConsumable* Consumable() const = 0;
  // The colliders that make up the object.
  virtual const std::vector<Engine::Collider*>& Collider() const = 0;
  // Null for the input side's default icon.
  virtual Engine::Sprite* InteractIcon() const = 0;
  // Whether the object itself is active.
  virtual bool IsActive() const = 0;
  virtual Engine::Transform* Transform() const = 0;
  virtual void SetLocalizedName(std::string text) = 0;
  virtual void Select() = 0;
  virtual void Unselect() = 0;
};

}  // namespace Orvalis::Game::Interaction
