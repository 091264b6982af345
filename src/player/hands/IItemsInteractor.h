#pragma once
// The two commands of the player's hands: interact with the current interactable (and grab it on
// success), and drop the carried item. The interaction input controller fills the current objects.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Orvalis::Game::Interaction {
class IGrabbable;
class IInteractable;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Player {

class IItemsInteractor {
 public:
  virtual ~IItemsInteractor() = default;

  virtual Orvalis::Game::Interaction::IInteractable* CurrentInteractable() const = 0;
  virtual void SetCurrentInteractable(Orvalis::Game::Interaction::IInteractable* value) = 0;
  virtual Orvalis::Game::Interaction::IGrabbable* CurrentGrabbable() const = 0;
  virtual void SetCurrentGrabbable(Orvalis::Game::Interaction::IGrabbable* value) = 0;
  // Busy flags: a second command of the same kind completes at once while one runs.
  virtual bool Grabbing() const = 0;
  virtual void SetGrabbing(bool value) = 0;
  virtual bool Dropping() const = 0;
  virtual void SetDropping(bool value) = 0;
  // Grabs the grabbable that was current when it started, once the interaction answers true.
  virtual Engine::Task<> DoInteract(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> DoDropItem(Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::Player
