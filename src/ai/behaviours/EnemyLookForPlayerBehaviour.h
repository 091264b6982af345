#pragma once
// The LookForPlayer state: begun, the enemy opens its eyes and walks to a search place the zone
// graph offers next to its zone, chosen once per begin; any noise, from whatever location,
// redirects it. LookingForPlayer holds from the begin until the player is seen, the place is
// reached or the behaviour is finished. With no search place the enemy goes on where it was sent.
#include <glm/vec3.hpp>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class IZoneDetector;
class IZonesDataProvider;

class EnemyLookForPlayerBehaviour final : public EnemyBehaviour, public IEnemyLookForPlayerBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyLookForPlayerBehaviour>& t);
  EnemyLookForPlayerBehaviour() {
    myState = State::LookForPlayer;
    isAgressiveBehaviour = true;
  }

  bool LookingForPlayer() const override { return lookingForPlayer; }
  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override { lookingForPlayer = false; }
  Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnHearNoise(glm::vec3 position, Location location, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(IZonesDataProvider* provider) { zonesDataProvider = provider; }

 protected:
  void Awake() override;

 private:
  IZonesDataProvider* zonesDataProvider = nullptr;  // injected
  IZoneDetector* zoneDetector = nullptr;
  bool lookingForPlayer = false;
};

}  // namespace Orvalis::Game::IA
