#pragma once
// Base of every enemy behaviour. Each question answers the state its own row of the enemy's
// transition table names for that transition, and Patrol when it has no such row. An alarm first
// runs the behaviour's own reaction to a noise (its answer dropped), then answers the Alarm row.
// Beginning stores the animator; finishing does nothing; forcing the end raises OnEndBehaviour.
#include <map>

#include "ai/behaviours/IEnemyBehaviour.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class EnemyBehaviour : public Engine::Component, public virtual IEnemyBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyBehaviour>&) {}

  State MyState() const override { return myState; }
  bool IsAgressiveBehaviour() const override { return isAgressiveBehaviour; }
  // A second row for the same transition replaces the first (and says so).
  void SetOnTransition(IA::Transition transition, State state) final;
  // The state of this behaviour's row for `transition`; Patrol without one.
  State GetNextState(IA::Transition transition) const;

  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override {}
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnStopSeeingPlayer(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnAlarm(glm::vec3 position, Location location, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnEndState(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnHearNoise(glm::vec3 position, Location location, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnCure(Engine::CancellationToken token) override;
  Engine::Task<> ForceEndBehaviour() override;

 protected:
  State myState = State::Patrol;
  bool isAgressiveBehaviour = false;
  IEnemyAnimator* enemyAnimator = nullptr;

 private:
  std::map<IA::Transition, State> transitionToStateDictionary;
};

}  // namespace Orvalis::Game::IA
