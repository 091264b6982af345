#pragma once
// The arms of the player's hands, exchangeable: during a grab animation OnItemToHand is raised once,
// when the item counts as in the hand; during a drop animation OnDropItem once, when it leaves it.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {
class IGrabbable;
}

namespace Orvalis::Game::Player {

class IItemsGrabberAnimator {
 public:
  virtual ~IItemsGrabberAnimator() = default;
  Engine::Event<> OnItemToHand;
  Engine::Event<> OnDropItem;
  virtual Engine::Task<> DoDropAnimation(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> DoGrabAnimation(Interaction::IGrabbable* item, Engine::CancellationToken token) = 0;
  // Back to the empty pose at once.
  virtual void DoIdle() = 0;
  // Makes the carried item visible.
  virtual void ShowItem() = 0;
};

}  // namespace Orvalis::Game::Player
