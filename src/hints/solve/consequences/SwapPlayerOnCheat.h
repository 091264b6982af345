#pragma once
// Hands the game to the character a solve-it step needs: unless that character already plays or
// the level's swap station is out of use (inactive or disabled), a climb is ended, the station's
// responses run without its conditions and OnCheatSwap is raised. InteractInteractableOnCheatSwap,
// on the same object, then starts another interactable's responses (when it is active and enabled).
#include <cstdint>

#include "hints/solve/ICheatElement.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Puzzles {
class PlayerSwapper;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Data::Progression::Cheat {

class SwapPlayerOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Event<> OnCheatSwap;
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SwapPlayerOnCheat>& t);

 private:
  std::int32_t swapToPlayerID = 0;                               // authored
  Engine::Ref<Game::Puzzles::PlayerSwapper> playerSwapper;       // authored
  Engine::Ref<Game::Interaction::Interactable> swapInteractable;  // authored: the swap station
  Game::Player::IPlayer* player = nullptr;                       // injected
};

class InteractInteractableOnCheatSwap final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<InteractInteractableOnCheatSwap>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnCheatSwap();

  Engine::Ref<Game::Interaction::Interactable> interactable;  // authored
  Utils::ICancellationTokenProvider* ctProvider = nullptr;    // injected
  Engine::Ref<SwapPlayerOnCheat> swapPlayerOnCheat;
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Data::Progression::Cheat
