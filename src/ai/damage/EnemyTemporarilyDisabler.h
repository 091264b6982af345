#pragma once
// Switches an enemy off for a number of seconds counted frame by frame on game time. The end of
// the game, a cutscene that begins, the player's death or the token's cancellation cut it short;
// the enemy's own death ends the countdown too. 200 ms after the countdown the animator ability is
// enabled again and, when the player and the enemy live, the enemy walks on. A cancelled token
// leaves Disabled set (the enemy's next start clears it). OnTemporarilyDisabled: true at the
// start, false at the end.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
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
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyDisabler;
class KillableEnemy;

class EnemyTemporarilyDisabler final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyTemporarilyDisabler>& t);

  Engine::Event<bool> OnTemporarilyDisabled;
  float DisableTime() const { return disableTime; }
  Engine::Task<> DisableTemp(Engine::CancellationToken token) { return DisableTemp(disableTime, token); }
  Engine::Task<> DisableTemp(float time, Engine::CancellationToken token);

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time, IGameRestarter* restarter,
              Cutscenes::ICutsceneManager* cutscenes);
  void SetCollaborators(EnemyAnimatorAbility* animator, EnemyDisabler* disabler, KillableEnemy* killable,
                        float seconds);

 private:
  bool PlayerAndEnemyAlive() const;

  // Authored fields.
  Engine::Ref<EnemyAnimatorAbility> enemyAnimatorAbility;
  Engine::Ref<EnemyDisabler> enemyDisabler;
  Engine::Ref<KillableEnemy> killableEnemy;
  float disableTime = 30.0f;

  Player::IPlayer* player = nullptr;                       // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;              // injected
  IGameRestarter* gameRestarter = nullptr;                 // injected
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
