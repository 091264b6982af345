/*
 * Completes a grab by awaiting the item's own move before raising OnItemToHand, and a drop by
 * raising OnDropItem before handing back a finished task.
 */
#include "player/hands/ItemsGrabberEasyAnimator.h"

#include "interaction/items/IGrabbable.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

Engine::Task<> ItemsGrabberEasyAnimator::DoGrabAnimation(Interaction::IGrabbable* item, Engine::CancellationToken) {
  Engine::Ref<Interaction::IGrabbable> held = item;
  // A null item ends the grab without raising OnItemToHand.
  if (!held) co_return;
  // The empty token lets the move run to its end even if the caller cancels.
  Engine::Task<> toHand = held->ItemToHand(playerHandTransform.Get(), false, Engine::CancellationToken());
  co_await toHand;
  if (IsDestroyed()) co_return;
  OnItemToHand.Raise();
}

Engine::Task<> ItemsGrabberEasyAnimator::DoDropAnimation(Engine::CancellationToken) {
  OnDropItem.Raise();
  return Engine::Task<>::CompletedTask();
}

void ItemsGrabberEasyAnimator::Reflect(Engine::TypeBuilder<ItemsGrabberEasyAnimator>& t) {
  t.Field("playerHandTransform", &ItemsGrabberEasyAnimator::playerHandTransform);
}

BRASK_REGISTER_COMPONENT(ItemsGrabberEasyAnimator);

}  // namespace Orvalis::Game::Player
