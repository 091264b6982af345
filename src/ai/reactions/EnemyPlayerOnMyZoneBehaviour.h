#pragma once
// Keeps an enemy deaf while the player is outside the enemy's own zones (its zone limits), and
// blind and deaf once the enemy itself walks out of them, raising OnLeaveMyZone then. Armed from
// the start of the level to the end of the game; unless the player begins in the enemy's zones,
// the enemy starts the level deaf and blind. Zones match by exact name. An enemy switched off or
// dead is left alone.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::IA {

class AIZoneLimits;
class IAI;
class IEnemyListenNoiseAbility;
class IEnemyZoneDetector;
class ILocationTrigger;

class EnemyPlayerOnMyZoneBehaviour final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPlayerOnMyZoneBehaviour>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetMyZoneLimits(AIZoneLimits* value);

  Engine::Event<> OnLeaveMyZone;

 protected:
  void Start() override;

 private:
  void Arm();
  bool IsMyZone(const ILocationTrigger* zone) const;
  bool ActiveAndAlive() const;

  Engine::Ref<AIZoneLimits> myZoneLimits;
  bool playerBeginsInMyZone = false;

  IEnemyZoneDetector* myZoneDetector = nullptr;
  IEnemyListenNoiseAbility* listenNoiseAbility = nullptr;
  IAI* ia = nullptr;
  Player::IPlayer* player = nullptr;         // injected
  IGameRestarter* gameRestarter = nullptr;  // injected
  Engine::Subscription onStartLevel, onEndGame, onPlayerZone, onOwnZone;
};

}  // namespace Orvalis::Game::IA
