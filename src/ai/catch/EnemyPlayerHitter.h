#pragma once
// What the enemy's lethal attack does: stops the player's selection, hides the pause control,
// freezes the player, turns the enemy toward the camera (not while it climbs), stops its walker,
// plays the attack by posture and starts the player's jump scare, then waits 2.7 s of game time.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;

class EnemyPlayerHitter : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyPlayerHitter>& t);

  // Completes at once when the player is not alive.
  Engine::Task<> KillPlayer(glm::vec3 enemyPosition, Engine::CancellationToken token);
  // "AttackClimbing" at once while climbing, else a 0.1 cross-fade to "CrouchAttack" while
  // crouching, "Attack" for a player standing or able to stand, "DownAttack" otherwise.
  virtual void PlayAttackAnimation();

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Input::IGameInputControllerManager* input, Utils::ITimeAdapter* time);
  void SetAnimatorAbility(EnemyAnimatorAbility* value);

 private:
  bool Climbing() const;

  Engine::Ref<EnemyAnimatorAbility> enemyAnimatorAbility;  // authored

  Player::IPlayer* player = nullptr;                                         // injected
  Input::IGameInputControllerManager* gameInputControllerManager = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                                // injected
};

}  // namespace Orvalis::Game::IA
