#pragma once
// Puts an enemy down and brings it back. Die marks the animator dead, switches the AI off, stops
// walking and awaits the temporary death (with a ragdoll: after the given seconds, at once for 0 s
// so that a trap can push the limp body, the animator off and the AI switched off again), so it completes once the enemy is resurrected. BackFromDeath does
// nothing while the enemy is dead or its animator ability Disabled; otherwise it switches the
// animator and the AI back on and walks again.
#include "platform/async/Task.h"
#include "platform/core/Component.h"

namespace Engine {
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyDisabler;
class KillableEnemy;

class EnemyDeathManager final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDeathManager>& t);

  Engine::Task<> Die(float secondsToWaitBeforeRagdoll, bool ragdoll, float diedTime, EnemyAnimatorAbility* enemyAnimator,
                     KillableEnemy* killable, EnemyDisabler* enemyDisabler);
  void BackFromDeath(bool playWalk, EnemyAnimatorAbility* enemyAnimator, KillableEnemy* killable,
                     EnemyDisabler* enemyDisabler);

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::ITimeAdapter* time) { timeAdapter = time; }

 private:
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
