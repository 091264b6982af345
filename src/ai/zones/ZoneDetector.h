#pragma once
// Collects the zones its owner's trigger is inside (in order of entry), remembers the last one
// left, reports every zone entered and, on an object tagged "Player", drives the hint zone it is
// in and reports the audio zones it enters. At the end of every game it forgets its zones and
// leaves the hint zone. An enemy carries the EnemyZoneDetector, which never drives hint or audio
// zones (its object is not the player).
#include <vector>

#include "ai/zones/IZoneDetector.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::IA {

class ILocationChanger;
class ZoneTrigger;

class ZoneDetector : public Engine::Component, public virtual IZoneDetector {
 public:
  static void Reflect(Engine::TypeBuilder<ZoneDetector>& t);

  ILocationTrigger* PreviousZone() const override;
  ILocationTrigger* CurrentZone() const override;
  IHintTrigger* CurrentHintTrigger() const override { return currentHintTrigger.Get(); }
  void ForceZone(ILocationTrigger* zone) override;
  IAIZoneLimits* ZoneLimits() const override { return zoneLimits; }
  // The zones it stands in, in order of entry.
  std::vector<ILocationTrigger*> CurrentZones() const;

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(IGameRestarter* restarter, Utils::ICancellationTokenProvider* tokens);

 protected:
  void Awake() override;
  void Start() override;
  virtual void OnZoneEntered(ILocationTrigger* zone, Engine::CancellationToken token) {}

 private:
  void OnEndGame();
  Engine::CancellationToken Token() const;

  Engine::Ref<ZoneTrigger> defaultZone;  // authored
  // References: the player's detector outlives the game scene that holds the zones.
  std::vector<Engine::Ref<ILocationTrigger>> currentZones;
  Engine::Ref<ILocationTrigger> previousZone;
  Engine::Ref<IHintTrigger> currentHintTrigger;
  IAIZoneLimits* zoneLimits = nullptr;
  ILocationChanger* locationChanger = nullptr;

  Engine::Subscription newLocationSubscription;
  Engine::Subscription endGameSubscription;
  Engine::Subscription ownEnterSubscription;
  IGameRestarter* gameRestarter = nullptr;               // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

class EnemyZoneDetector final : public ZoneDetector, public IEnemyZoneDetector {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyZoneDetector>& t);
};

}  // namespace Orvalis::Game::IA
