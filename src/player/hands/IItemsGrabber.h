#pragma once
// The player's hands, which carry at most one item: take one into the hand, drop it in front of the
// player with or without the arm animation, and let it go when it is consumed.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {
class IGrabbable;
}

namespace Orvalis::Game::Player {

class IItemsGrabber {
 public:
  virtual ~IItemsGrabber() = default;

  // When the item has reached the hand.
  Engine::Event<Orvalis::Game::Interaction::IGrabbable*> OnItemGrabbed;
  // Before the item is released (at the start of an animated drop), and on every OnConsumeItem.
  Engine::Event<> OnItemDropped;
  virtual bool CarryingItem() const = 0;
  virtual Orvalis::Game::Interaction::IGrabbable* CurrentItem() const = 0;
  virtual void SetCurrentItem(Orvalis::Game::Interaction::IGrabbable* value) = 0;
  // While false every grab request is ignored.
  virtual bool CanGrab() const = 0;
  virtual void SetCanGrab(bool value) = 0;
  // A carried item is dropped at once first; ignored while a grab or an animated drop runs.
  virtual Engine::Task<> GrabItem(Orvalis::Game::Interaction::IGrabbable* item,
                                  Engine::CancellationToken token) = 0;
  // The drop with the arm animation.
  virtual Engine::Task<> DropItem(Engine::CancellationToken token) = 0;
  // The instant drop; the task it answers is already complete.
  virtual Engine::Task<> DropItem() = 0;
  // The carried item has been consumed.
  virtual void OnConsumeItem() = 0;
};

}  // namespace Orvalis::Game::Player
