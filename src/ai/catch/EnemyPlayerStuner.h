#pragma once
// The non-lethal catch: the enemy stops and plays its catch animation, and 350 ms of game time
// later stuns the player when both are alive and the player is still within 2.8 m of the catch
// point, and then (by default, when it has a temporary disabler) is disabled for the disabler's
// own time, also when the player stepped away. A stun while another runs completes at once. However the sequence ends, cancelled
// included, stuningPlayer and the animator's InteractingWithPlayer are cleared, so the enemy can
// stun again.
#include "ai/catch/IEnemyPlayerStuner.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyTemporarilyDisabler;

class EnemyPlayerStuner final : public Engine::Component, public IEnemyPlayerStuner {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPlayerStuner>& t);

  Engine::Event<> OnStun;
  Engine::Task<> StunPlayer(Engine::Transform* catchAt, Engine::CancellationToken token) override;
  bool StuningPlayer() const { return stuningPlayer; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time);
  void SetAnimatorAbility(EnemyAnimatorAbility* value);
  void SetTemporarilyDisabler(EnemyTemporarilyDisabler* value);

 private:
  Engine::Task<> Stun(Engine::Transform* catchAt, Engine::CancellationToken token);
  bool EnemyAlive() const;

  // Authored fields.
  Engine::Ref<EnemyAnimatorAbility> enemyAnimatorAbility;
  Engine::Ref<EnemyTemporarilyDisabler> enemyTemporarilyDisabler;
  bool temporarilyDisableEnemyOnStun = true;

  Player::IPlayer* player = nullptr;           // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  bool stuningPlayer = false;
};

}  // namespace Orvalis::Game::IA
