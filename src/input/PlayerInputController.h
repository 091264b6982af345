#pragma once
// Turns the input actions into the player's operations for one life at a time: InitPlayerInput
// subscribes the eight actions and the stun, shows the input canvas and the scheme; StopPlayerInput
// hides them and unsubscribes everything. Interact, crouch, stand up, pause and the stun run on
// their own; a posture change asked by the player ignores a second one while it runs, and standing
// up needs room. A stun shows the caught overlay; once the player has broken free and is alive, the
// fall is restored and, a second of game time later, movement and the controls come back. A stun
// handler still waiting when its life has stopped frees no one.
#include <cstdint>

#include "input/IPlayerInputController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IPauseController;
}
namespace Orvalis::Game::Hints {
class IHintsService;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Input {

class IGameInputControllerManager;
class PlayerInteractionInputController;

class PlayerInputController final : public Engine::Component, public IPlayerInputController {
 public:
  Engine::Task<> InitPlayerInput(Engine::CancellationToken token) override;
  Engine::Task<> SpawnPlayer(Engine::Transform* transform, bool standUp, bool playerVisible,
                             Engine::CancellationToken token) override;
  Engine::Task<> StopPlayerInput(Engine::CancellationToken token) override;

  bool StandingOrBending() const { return standingOrBending; }
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<PlayerInputController>& t);

 private:
  Engine::Task<> InteractInputOnActionBegin();
  Engine::Task<> CrouchActionBegin();
  Engine::Task<> StandUpActionBegin();
  // Crouches or stands up: one posture change at a time; standing up only where there is room.
  Engine::Task<> ChangePosture(bool crouch);
  Engine::Task<> PauseActionBegin();
  Engine::Task<> StunPlayer();

  Engine::Ref<PlayerInteractionInputController> interactionInputController;
  IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  IPauseController* pauseController = nullptr;                        // injected
  Player::IPlayer* player = nullptr;                                  // injected
  Hints::IHintsService* hintsService = nullptr;                       // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                         // injected
  bool standingOrBending = false;
  Engine::CancellationToken ct;
  // Counts lives: a stun handler that outlives its life sees another number and stops.
  std::uint64_t life = 0;
  bool inLife = false;

  Engine::Subscriptions actionHandlers;
  Engine::Subscription stunHandler;
};

}  // namespace Orvalis::Game::Input
