/*
 * Turns swap events into a queue of item exchanges and works through it with a single coroutine.
 * OnSwapPlayer adds the id and starts ExchangeAll if it is not running; ExchangeAll awaits one
 * Exchange per id, which first moves the carried item into the other character's slot and then
 * fills the hands from the new character's slot. The exchanging flag keeps two coroutines from
 * working on the slots and the hands at once.
 */
#include "world/puzzles/swap/PlayerSwapperItemsManager.h"

#include <exception>

#include <fmt/format.h>

#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/items/IGrabbable.h"
#include "platform/async/CancellationToken.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Puzzles {
namespace {

// An item without a transform is left as it is.
void SetItemActive(Interaction::IGrabbable& item, bool active) {
  if (Engine::Transform* root = item.ItemTransform()) root->gameObject().SetActive(active);
}

}  // namespace

void PlayerSwapperItemsManager::Inject(Engine::Resolver& resolver) {
  player = &resolver.Resolve<Player::IPlayer>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void PlayerSwapperItemsManager::Start() {
  if (IPlayerSwapper* swapper = playerSwapper.Get())
    onSwapPlayer = swapper->OnSwapPlayer.Add([this](std::int32_t id) { OnSwapPlayer(id); });
}

void PlayerSwapperItemsManager::OnDestroy() { onSwapPlayer.Reset(); }

Interaction::IGrabbable* PlayerSwapperItemsManager::StoredItem(std::int32_t playerId) const {
  // Keeps the index within the two slots; other ids simply have no item.
  if (playerId != 0 && playerId != 1) return nullptr;
  return itemsGrabbable[static_cast<size_t>(playerId)].Get();
}

void PlayerSwapperItemsManager::OnSwapPlayer(std::int32_t playerId) {
  pendingSwaps.push_back(playerId);
  // A swap raised while an exchange is waiting is only queued. The running loop picks it up,
  // because it tests the queue again after each exchange.
  if (!exchanging) ExchangeAll(ctProvider->GetToken()).Forget();
}

Engine::Task<> PlayerSwapperItemsManager::ExchangeAll(Engine::CancellationToken token) {
  exchanging = true;
  while (!pendingSwaps.empty()) {
    const std::int32_t playerId = pendingSwaps.front();
    // Taken out before the exchange runs, so an exchange that fails is not tried again.
    pendingSwaps.pop_front();
    bool cancelled = false;
    try {
      Engine::Task<> exchange = Exchange(playerId, token);
      co_await exchange;
    } catch (const Engine::OperationCanceled&) {
      cancelled = true;
    } catch (const std::exception& failure) {
      // One failed exchange must not stop the swaps that follow.
      Engine::Debug::LogError(fmt::format("{}: the exchange for character {} failed: {}", Name(), playerId, failure.what()));
    }
    // The component can be destroyed during the wait; the loop then ends here without going on to
    // the queue.
    if (IsDestroyed()) co_return;
    // The queued swaps would run on the same cancelled token, so they are dropped. The loop then
    // ends and clears the flag, and a later swap starts a new run with a newly requested token.
    if (cancelled) pendingSwaps.clear();
  }
  exchanging = false;
}

Engine::Task<> PlayerSwapperItemsManager::Exchange(std::int32_t playerId, Engine::CancellationToken token) {
  // The event carries only the new id, so the previous character is derived from it: 0 gives 1,
  // and 1 gives 0.
  Engine::Task<> storing = StoreCarriedItem(playerId == 0 ? 1 : 0);
  co_await storing;
  if (IsDestroyed()) co_return;
  Engine::Task<> giving = GiveStoredItem(playerId, token);
  co_await giving;
}

Engine::Task<> PlayerSwapperItemsManager::StoreCarriedItem(std::int32_t previousId) {
  Player::IItemsGrabber* hands = player->ItemsGrabber();
  if (!hands || !hands->CarryingItem()) co_return;
  Interaction::IGrabbable* carried = hands->CurrentItem();
  if (!carried) co_return;
  auto& slot = itemsGrabbable[static_cast<size_t>(previousId)];
  if (Interaction::IGrabbable* held = slot.Get()) {
    Engine::Debug::LogWarning(fmt::format("{}: character {} already holds '{}'; '{}' stays in the hands", Name(),
                                          previousId, held->ItemIdentifier(), carried->ItemIdentifier()));
    co_return;
  }
  // Filled before the drop is awaited, so StoredItem already reports the item while the hands are
  // letting go of it.
  slot = carried;
  Engine::Task<> drop = hands->DropItem();
  co_await drop;
  // Read again from the slot, because the item may be gone after the wait.
  if (Interaction::IGrabbable* stored = slot.Get()) SetItemActive(*stored, false);
}

Engine::Task<> PlayerSwapperItemsManager::GiveStoredItem(std::int32_t playerId, Engine::CancellationToken token) {
  if (playerId != 0 && playerId != 1) co_return;
  auto& slot = itemsGrabbable[static_cast<size_t>(playerId)];
  Interaction::IGrabbable* stored = slot.Get();
  if (!stored) co_return;
  Player::IItemsGrabber* hands = player->ItemsGrabber();
  if (!hands || hands->CarryingItem()) {
    Engine::Debug::LogWarning(
        fmt::format("{}: the hands are full; '{}' stays stored for character {}", Name(), stored->ItemIdentifier(), playerId));
    co_return;
  }
  // Shown before the hands are asked to take it; if they do not, the last line of this method
  // hides it again.
  SetItemActive(*stored, true);
  Engine::Task<> grab = hands->GrabItem(stored, token);
  co_await grab;
  if (IsDestroyed()) co_return;
  // A finished grab does not prove success, so what the hands now hold decides. The slot is freed
  // only when that is this item.
  if (hands->CurrentItem() == stored) {
    slot = nullptr;
    co_return;
  }
  // The hands refused it (busy, or grabbing switched off): keep it for the next swap back.
  Engine::Debug::LogWarning(
      fmt::format("{}: the hands did not take '{}'; it stays stored for character {}", Name(), stored->ItemIdentifier(), playerId));
  if (Interaction::IGrabbable* kept = slot.Get()) SetItemActive(*kept, false);
}

void PlayerSwapperItemsManager::Reflect(Engine::TypeBuilder<PlayerSwapperItemsManager>& t) {
  t.Field("playerSwapper", &PlayerSwapperItemsManager::playerSwapper);
}
BRASK_REGISTER_COMPONENT(PlayerSwapperItemsManager);

}  // namespace Orvalis::Game::Puzzles
