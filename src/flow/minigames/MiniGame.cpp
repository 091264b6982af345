/*
 * Wraps a derived game in putting away and returning the carried item; itemGrabbable carries that
 * item across the wait and is null when there is nothing to return.
 */
#include "flow/minigames/MiniGame.h"

#include "interaction/items/IGrabbable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"

namespace Orvalis::Game {
namespace {

void SetItemActive(Interaction::IGrabbable& item, bool active) {
  if (Engine::Transform* root = item.ItemTransform()) root->gameObject().SetActive(active);
}

}  // namespace

void MiniGame::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Player::IPlayer>(); }

Engine::Task<bool> MiniGame::PlayGameSequence(Engine::CancellationToken token) {
  Player::IItemsGrabber* grabber = player->ItemsGrabber();
  if (grabber->CarryingItem()) {
    OnSaveObjectInHand.Raise();
    // Taken before the drop, while the grabber still carries the item; it is the only record of
    // what to give back.
    itemGrabbable = grabber->CurrentItem();
    grabber->DropItem().Forget();
    SetItemActive(*itemGrabbable, false);
  }
  const bool answer = co_await PlayMinigameSequence(token);
  if (itemGrabbable) {
    Interaction::IGrabbable* item = itemGrabbable;
    // Made active again before the grab, undoing the deactivation above. The field is cleared
    // last, so a later run with empty hands returns nothing.
    SetItemActive(*item, true);
    co_await grabber->GrabItem(item, token);
    itemGrabbable = nullptr;
  }
  co_return answer;
}

void MiniGame::Reflect(Engine::TypeBuilder<MiniGame>&) {}

}  // namespace Orvalis::Game
