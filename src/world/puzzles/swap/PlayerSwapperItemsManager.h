#pragma once
// Gives each character its own carried item. On every swap to character c the item in the hands,
// if any, is stored for the other character, dropped at once and hidden; then the item stored for
// c, if any, is shown and taken into the hands. Swaps are exchanged one at a time, in the order
// they came. A stored item is never overwritten: when the other character already holds one, the
// carried item stays in the hands, and an item the hands cannot take stays stored and hidden.
#include <array>
#include <cstdint>
#include <deque>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPlayerSwapper;
}
namespace Orvalis::Game::Interaction {
class IGrabbable;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Puzzles {

class PlayerSwapperItemsManager final : public Engine::Component {
 public:
  // The item stored for the character, or null.
  Interaction::IGrabbable* StoredItem(std::int32_t playerId) const;
  bool Exchanging() const { return exchanging; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerSwapperItemsManager>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSwapPlayer(std::int32_t playerId);
  Engine::Task<> ExchangeAll(Engine::CancellationToken token);
  Engine::Task<> Exchange(std::int32_t playerId, Engine::CancellationToken token);
  Engine::Task<> StoreCarriedItem(std::int32_t previousId);
  Engine::Task<> GiveStoredItem(std::int32_t playerId, Engine::CancellationToken token);

  Engine::Ref<IPlayerSwapper> playerSwapper;  // authored

  std::array<Engine::Ref<Interaction::IGrabbable>, 2> itemsGrabbable;
  std::deque<std::int32_t> pendingSwaps;
  bool exchanging = false;
  Engine::Subscription onSwapPlayer;
  Player::IPlayer* player = nullptr;                        // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Puzzles
