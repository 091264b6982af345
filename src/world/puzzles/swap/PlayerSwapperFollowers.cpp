/*
 * Two components that subscribe to a swapper in Start and let go in OnDestroy. One hands the new
 * id to the trap maker found under the player, the other uses it as an index into its sprite list.
 * Both look their target up again at each swap instead of keeping it, so one that was replaced in
 * between is still found.
 */
#include "world/puzzles/swap/PlayerSwapperFollowers.h"

#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/IGameInputControllerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/hands/IPlayerTrapMaker.h"
#include "screens/hud/IHudOverlayViews.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Puzzles {

void PlayerSwapperTrapSpawner::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Player::IPlayer>(); }

void PlayerSwapperTrapSpawner::Start() {
  if (IPlayerSwapper* swapper = playerSwapper.Get())
    onSwapPlayer = swapper->OnSwapPlayer.Add([this](std::int32_t id) { OnSwapPlayer(id); });
}

// The handler captures this, so the subscription has to end with the component.
void PlayerSwapperTrapSpawner::OnDestroy() { onSwapPlayer.Reset(); }

void PlayerSwapperTrapSpawner::OnSwapPlayer(std::int32_t playerId) {
  Engine::Transform* playerTransform = player->PlayerTransform();
  // A swap that comes while there is no player transform is dropped, not queued; the next swap
  // brings its own id.
  if (!playerTransform) return;
  if (auto* trapMaker = playerTransform->gameObject().GetComponentInChildren<Player::IPlayerTrapMaker>(true))
    trapMaker->SwapTrapSpawner(playerId);
}

void PlayerSwapperTrapSpawner::Reflect(Engine::TypeBuilder<PlayerSwapperTrapSpawner>& t) {
  t.Field("playerSwapper", &PlayerSwapperTrapSpawner::playerSwapper);
}
BRASK_REGISTER_COMPONENT(PlayerSwapperTrapSpawner);

void ChangeCharacterIconOnSwapPlayer::Inject(Engine::Resolver& resolver) {
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
}

void ChangeCharacterIconOnSwapPlayer::Start() {
  IPlayerSwapper* swapper = playerSwapper.Get();
  if (!swapper) return;
  onSwapPlayer = swapper->OnSwapPlayer.Add([this](std::int32_t id) { ApplyIcon(id); });
  // The event reports only later writes, so without this call the portrait would keep its initial
  // image until the first swap.
  ApplyIcon(swapper->CurrentPlayerID());
}

void ChangeCharacterIconOnSwapPlayer::OnDestroy() { onSwapPlayer.Reset(); }

void ChangeCharacterIconOnSwapPlayer::ApplyIcon(std::int32_t playerId) {
  auto* portrait =
      Views::ViewExtensions::GetFirstViewOfType<Views::ICurrentCharacterView>(gameInputControllerManager->GameInputViews());
  if (!portrait) return;
  // The sign is tested before the cast, because -1 as size_t would be a huge number. With two
  // sprites, ids 0 and 1 pass and 2 changes nothing.
  if (playerId >= 0 && static_cast<size_t>(playerId) < characterIconsSprites.size())
    portrait->SwapImageSprite(characterIconsSprites[static_cast<size_t>(playerId)]);
}

void ChangeCharacterIconOnSwapPlayer::Reflect(Engine::TypeBuilder<ChangeCharacterIconOnSwapPlayer>& t) {
  t.Field("playerSwapper", &ChangeCharacterIconOnSwapPlayer::playerSwapper)
      .Field("characterIconsSprites", &ChangeCharacterIconOnSwapPlayer::characterIconsSprites);
}
BRASK_REGISTER_COMPONENT(ChangeCharacterIconOnSwapPlayer);

}  // namespace Orvalis::Game::Puzzles
