#pragma once
// The Rest state. The sleeper lies with its eyes closed, so only noises and alarms reach it; the
// busy resting enemy walks, eyes open, from one destination to the next that its destinations
// manager hands it. A noise wakes either one: it gets up (its get-up clip's length of game time),
// opens its eyes and only then answers the HearNoise row, so the controller changes behaviour
// once the enemy stands. Noises during the get-up are answered with Rest and change nothing.
#include <glm/vec3.hpp>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IDestinationSettable.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::IA {

class ILocationChanger;
class NPCDestinationsManager;

class RestWakingBehaviour : public EnemyBehaviour, public IEnemyRestBehaviour {
 public:
  RestWakingBehaviour() { myState = State::Rest; }
  Engine::Task<State> DoOnHearNoise(glm::vec3 position, Location location, Engine::CancellationToken token) override;
  // Raises OnStopSleeping, also when the enemy was already awake.
  void SetBehaviourFinished() override { OnStopSleeping.Raise(); }
  bool WakingUp() const { return wakingUp; }

 protected:
  // Whether a woken enemy turns toward a noise heard at `location`.
  virtual bool TurnsToward(Location location) const = 0;

 private:
  bool wakingUp = false;
};

class EnemyRestBehaviour final : public RestWakingBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyRestBehaviour>&) {}
  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;

 protected:
  void Awake() override;
  // Only toward a noise from the location its location changer keeps; never without one.
  bool TurnsToward(Location location) const override;

 private:
  ILocationChanger* locationChanger = nullptr;
};

class EnemyRestDoingStuffBehabiour final : public RestWakingBehaviour, public IDestinationSettable {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyRestDoingStuffBehabiour>& t);
  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  // Announces the stored destination (it is kept, so each arrival announces it again).
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;
  void SetNextDestination(Engine::Transform* destination) override { nextDestination = destination; }
  void SetDestinationsManager(NPCDestinationsManager* value) { destinationsManager = value; }

 protected:
  bool TurnsToward(Location) const override { return true; }

 private:
  Engine::Ref<NPCDestinationsManager> destinationsManager;
  Engine::Ref<Engine::Transform> nextDestination;
};

}  // namespace Orvalis::Game::IA
