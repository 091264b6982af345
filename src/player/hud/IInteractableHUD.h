#pragma once
// An invisible anchor beside a usable object, where its floating icon is drawn: it knows its icon,
// its object's selectable and whether it needs a usable interactable, and it reports when the
// player's detection zone enters or leaves it.
#include "platform/core/Event.h"

namespace Engine {
class Collider;
class Sprite;
class Transform;
}  // namespace Engine
namespace Orvalis::Game::Interaction {
class ISelectable;
}

namespace Orvalis::Game::Player {

class IHUD;

class IInteractableHUD {
 public:
  virtual ~IInteractableHUD() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual bool NeedsInteractable() const = 0;
  virtual void SetNeedsInteractable(bool value) = 0;
  // Null for the preview's default icon.
  virtual Engine::Sprite* Icon() const = 0;
  virtual Engine::Transform* Transform() const = 0;
  virtual Engine::Collider* Collider() const = 0;
  // Null until the preview gives it one.
  virtual IHUD* Hud() const = 0;
  virtual Orvalis::Game::Interaction::ISelectable* Selectable() const = 0;
  Engine::Event<IInteractableHUD*> OnEnterInteractZone;
  Engine::Event<IInteractableHUD*> OnExitInteractZone;
  virtual void SetHUD(IHUD* hud) = 0;
};

}  // namespace Orvalis::Game::Player
