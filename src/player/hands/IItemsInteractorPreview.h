#pragma once
// The floating interaction icons: registered anchors, the ones near the player, and the detection
// zone's radius.
#include <vector>

#include "platform/core/Event.h"

namespace Engine {
class Sprite;
}

namespace Orvalis::Game::Player {

class IInteractableHUD;

class IItemsInteractorPreview {
 public:
  virtual ~IItemsInteractorPreview() = default;

  virtual const std::vector<IInteractableHUD*>& AllInteractableHuds() const = 0;
  virtual const std::vector<IInteractableHUD*>& CurrentInteractableHuds() const = 0;
  virtual void AddNewInteractable(IInteractableHUD* anchor, Engine::Sprite* icon) = 0;
  // Forgets an anchor, without events.
  virtual void RemoveInteractable(IInteractableHUD* anchor) = 0;
  // An anchor entered or left the detection zone.
  Engine::Event<IInteractableHUD*> OnAddInteractable;
  Engine::Event<IInteractableHUD*> OnRemoveInteractable;
  // The detection sphere's radius; writing it before the sphere is known is ignored.
  virtual float PreviewDistance() const = 0;
  virtual void SetPreviewDistance(float value) = 0;
  // Starts and stops the preview for a life.
  virtual void Begin() = 0;
  virtual void Stop() = 0;
};

}  // namespace Orvalis::Game::Player
