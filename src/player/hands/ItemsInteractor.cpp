/*
 * Carries out the interact and drop commands by passing them on to the grabber that Start finds on
 * the same object. Without a grabber, an interaction still runs but nothing is grabbed, and a drop
 * does nothing.
 */
#include "player/hands/ItemsInteractor.h"

#include "interaction/IInteractable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/hands/BusyFlag.h"

namespace Orvalis::Game::Player {

void ItemsInteractor::Start() { itemsGrabber = gameObject().GetComponent<IItemsGrabber>(); }

Engine::Task<> ItemsInteractor::DoInteract(Engine::CancellationToken token) {
  if (grabbing) co_return;
  // Taken before the await, since SetCurrentGrabbable can replace the current one while Interact
  // runs.
  Engine::Ref<Interaction::IGrabbable> captured = grabbable;
  Interaction::IInteractable* current = interactable.Get();
  if (!current) {
    grabbing = false;
    co_return;
  }
  const bool interacted = co_await current->Interact(token);
  if (IsDestroyed()) co_return;
  if (interacted && captured && itemsGrabber) {
    BusyFlag busy(grabbing);
    co_await itemsGrabber->GrabItem(captured.Get(), token);
  } else {
    grabbing = false;
  }
}

Engine::Task<> ItemsInteractor::DoDropItem(Engine::CancellationToken token) {
  if (dropping || !itemsGrabber) co_return;
  // The guard lives in the coroutine's frame, so it spans the await and ends with it, even on an
  // exception.
  BusyFlag busy(dropping);
  co_await itemsGrabber->DropItem(token);
}

void ItemsInteractor::Reflect(Engine::TypeBuilder<ItemsInteractor>&) {}

BRASK_REGISTER_COMPONENT(ItemsInteractor);

}  // namespace Orvalis::Game::Player
