#pragma once
// Carries out every kind of hit on its enemy, each only while both the enemy and the player are
// alive: the explosion kills for good; the deadly hits put the enemy into a temporary death and,
// while the player lives, bring it back walking; the plain hit holds the enemy Disabled for its
// time and 3 s more without touching its life. Untokened waits stop if the enemy is destroyed.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class AnimationClip;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Utils {
class ITimeAdapter;
class ICancellationTokenProvider;
}  // namespace Orvalis::Utils

namespace Orvalis::Game::IA {

class EnemyAnimatorAbility;
class EnemyDeathManager;
class EnemyDisabler;
class KillableEnemy;

class EnemyHitter : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyHitter>& t);

  virtual void HitExplode();
  virtual Engine::Task<> GetDeadlyHit(std::shared_ptr<Engine::AnimationClip> deadClip,
                                      std::shared_ptr<Engine::AnimationClip> recoverClip, bool ragdoll, float diedTime);
  virtual Engine::Task<> GetDeadlyHit(std::string deadAnimatorStateName,
                                      std::shared_ptr<Engine::AnimationClip> recoverClip, bool ragdoll, float diedTime);
  virtual Engine::Task<> GetDeadlyHit(bool ragdoll, float diedTime);
  virtual Engine::Task<> GetDeadlyHit(std::string animatorParameter, bool ragdoll, float diedTime);
  virtual Engine::Task<> GetHit(std::string animatorParameter, bool ragdoll, float diedTime);

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time, Utils::ICancellationTokenProvider* tokens);
  void SetCollaborators(EnemyAnimatorAbility* animator, EnemyDisabler* disabler, KillableEnemy* killable,
                        EnemyDeathManager* death);
  void SetKilledClip(std::shared_ptr<Engine::AnimationClip> clip) { killedClip = std::move(clip); }
  void SetSecondsToWaitBeforeRagdoll(float seconds) { secondsToWaitBeforeRagdoll = seconds; }

 private:
  bool BothAlive() const;
  bool PlayerAlive() const;
  void BackFromDeath();

  // Authored fields.
  Engine::Ref<EnemyAnimatorAbility> enemyAnimatorAbility;
  Engine::Ref<EnemyDisabler> enemyDisabler;
  Engine::Ref<KillableEnemy> killableEnemy;
  Engine::Ref<EnemyDeathManager> enemyDeath;
  std::shared_ptr<Engine::AnimationClip> killedClip;
  float secondsToWaitBeforeRagdoll = 2.0f;

  Player::IPlayer* player = nullptr;                        // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;               // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
