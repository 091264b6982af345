#pragma once
// Moves the player between teleport zones behind the scene-transition view: the view fades in
// over the origin's fade-out time while the origin's exit animation plays (then 1 s), in games
// that start at the initial location the destination's mission starts (5 s), then the
// destination's enter animation places the player, 1 s later the view fades out over the
// destination's fade-in time, and the destination becomes the current location. Entries while
// a teleport runs are dropped. Times are game time. A destination without an enter animation
// gets movement and look back from the controller at the end; a cancelled teleport clears
// Teleporting, gives movement and look back and fades the view out.
#include <string>
#include <vector>

#include "core/services/Location.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/zones/ITeleportZonesController.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Environment {

class ITeleportZone;

class TeleportZonesController final : public Engine::Component, public ITeleportZonesController {
 public:
  static void Reflect(Engine::TypeBuilder<TeleportZonesController>&) {}
  void Inject(Engine::Resolver& resolver) override;

  void Init(Views::ISceneTransitionView* sceneTransitionView, Player::IPlayer* player,
            IGameProgressService* gameProgressService) override;
  void OnStartGame(IA::IZoneDetector* zoneDetector) override;
  void OnEnterZone(IA::ILocationTrigger* zone, Engine::CancellationToken token) override;
  bool Teleporting() const override { return teleporting; }
  IA::Location CurrentLocation() const { return currentLocation; }

 protected:
  void OnDestroy() override { enterZone = {}; }

 private:
  void SetTeleporting(bool value);
  bool StartsAtInitial() const;
  Engine::Task<> Teleport(ITeleportZone* origin, ITeleportZone* destination, Engine::CancellationToken token);
  Engine::Task<> TeleportSteps(ITeleportZone* origin, ITeleportZone* destination, Engine::CancellationToken token);

  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  Views::ISceneTransitionView* sceneTransitionView = nullptr;
  Player::IPlayer* player = nullptr;
  std::vector<ITeleportZone*> zones;
  IA::Location currentLocation = IA::Location::Initial;
  IGameProgressService* gameProgressService = nullptr;
  bool teleporting = false;
  Engine::Subscription enterZone;
};

}  // namespace Orvalis::Game::Environment
