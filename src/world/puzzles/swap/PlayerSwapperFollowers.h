#pragma once
// Followers of the character swap that give each character its own trap stock and portrait.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPlayerSwapper;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::Puzzles {

// On every swap the trap button on the player's object or below it takes the new character's
// trap stock. Without a trap button nothing happens.
class PlayerSwapperTrapSpawner final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerSwapperTrapSpawner>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSwapPlayer(std::int32_t playerId);

  Engine::Ref<IPlayerSwapper> playerSwapper;  // authored
  Engine::Subscription onSwapPlayer;
  Player::IPlayer* player = nullptr;  // injected
};

// The character portrait among the input overlays shows sprite c of its list for character c,
// from the start and at every swap. Without a portrait, or without a sprite for c, the portrait
// keeps its image.
class ChangeCharacterIconOnSwapPlayer final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ChangeCharacterIconOnSwapPlayer>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyIcon(std::int32_t playerId);

  // Authored fields.
  Engine::Ref<IPlayerSwapper> playerSwapper;
  std::vector<Engine::Sprite> characterIconsSprites;

  Engine::Subscription onSwapPlayer;
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::Puzzles
