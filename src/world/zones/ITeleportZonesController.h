#pragma once
// Runs the teleports between the level's teleport zones. Whoever composes the game calls Init,
// then OnStartGame with the player's zone detector once per game; OnEnterZone is the entry point
// of the zone detector's event and of the teleport interaction, and starts a teleport without
// awaiting it. Teleporting is set from the start of a teleport to its end.
#include "platform/async/CancellationToken.h"

namespace Orvalis::Views {
class ISceneTransitionView;
}
namespace Orvalis::Game {
class IGameProgressService;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::IA {
class ILocationTrigger;
class IZoneDetector;
}  // namespace Orvalis::Game::IA

namespace Orvalis::Game::Environment {

class ITeleportZonesController {
 public:
  virtual ~ITeleportZonesController() = default;
  virtual void Init(Views::ISceneTransitionView* sceneTransitionView, Player::IPlayer* player,
                    IGameProgressService* gameProgressService) = 0;
  virtual void OnStartGame(IA::IZoneDetector* zoneDetector) = 0;
  virtual void OnEnterZone(IA::ILocationTrigger* zone, Engine::CancellationToken token) = 0;
  virtual bool Teleporting() const = 0;
};

}  // namespace Orvalis::Game::Environment
