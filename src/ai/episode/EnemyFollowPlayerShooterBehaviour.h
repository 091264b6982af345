#pragma once
// The FollowPlayer state of an enemy that shoots instead of running after the player. Begun, it
// stands, turns to the player's feet in 0.2 s and plays its shoot clips (their animation events
// fire the weapon), again and again, while it stays current and the player can move. A shot under
// way always finishes before the loop looks again. The see-player reaction plays when
// minTimeBetweenSeePlayerReactions of game time have passed since the last start of the loop.
// One loop per begin: a loop still inside a shot when the behaviour is begun again ends there.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"

namespace Engine {
class AnimationClip;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Player {
class IPlayer;
}

namespace Orvalis::Game::IA {

class EnemyFollowPlayerShooterBehaviour final : public EnemyBehaviour, public IEnemyFollowPlayerBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyFollowPlayerShooterBehaviour>& t);
  EnemyFollowPlayerShooterBehaviour() { myState = State::FollowPlayer; }
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* value) { player = value; }

  bool FollowingPlayer() const override { return updatingPlayerPosition; }

  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override;
  Engine::Task<State> DoOnEndState(Engine::CancellationToken token) override;

  void SetShootClips(std::vector<std::shared_ptr<Engine::AnimationClip>> value) { shootClips = std::move(value); }

 protected:
  void Update() override;

 private:
  Engine::Task<> ShootingLoop(unsigned generation, Engine::CancellationToken token);
  Engine::Task<> FaceTargetAndShoot(glm::vec3 target);
  bool PlayerCanMove() const;
  glm::vec3 PlayerFeet() const;

  // Authored fields.
  float minTimeBetweenSeePlayerReactions = 10.0f;
  std::vector<std::shared_ptr<Engine::AnimationClip>> shootClips;

  bool updatingPlayerPosition = false;
  float lastTimeSeePlayerReaction = 0.0f;
  unsigned loopGeneration = 0;
  Player::IPlayer* player = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
