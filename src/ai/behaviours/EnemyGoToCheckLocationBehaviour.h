#pragma once
// The GoToCheckLocation state and its aggressive twin: the enemy goes on to the place announced
// before the change (walking, or running with its eyes opened), turns toward any further noise
// from its own zone's location, and stands 2 s of game time at the place before answering
// TargetReached. A noise from elsewhere, or with no current zone, changes nothing in the walk.
#include <glm/vec3.hpp>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class CheckLocationBehaviour : public EnemyBehaviour {
 public:
  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnHearNoise(glm::vec3 position, Location location, Engine::CancellationToken token) override;
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::ITimeAdapter* time) { timeAdapter = time; }

 protected:
  bool run = false;
  bool logs = false;

 private:
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

class EnemyGoToCheckLocationBehaviour final : public CheckLocationBehaviour, public IEnemyGoToCheckLocationBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyGoToCheckLocationBehaviour>&) {}
  EnemyGoToCheckLocationBehaviour() { myState = State::GoToCheckLocation; }
};

class EnemyAggressiveGoToCheckLocationBehaviour final : public CheckLocationBehaviour,
                                                         public IEnemyAggressiveGoToCheckLocationBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyAggressiveGoToCheckLocationBehaviour>& t);
  EnemyAggressiveGoToCheckLocationBehaviour() {
    myState = State::AggressiveGoToCheckLocation;
    isAgressiveBehaviour = true;
    run = true;
    logs = true;
  }
};

}  // namespace Orvalis::Game::IA
