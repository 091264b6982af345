#pragma once
// The FollowPlayer state, the chase. Begun, it announces the player's feet every
// secondsBetweenFollowingChecking (not while the enemy crosses an off-mesh link), runs, and plays
// the see-player reaction when minTimeBetweenSeePlayerReactions of game time have passed since
// the last one. Sight lost for secondsToForgetPlayer ends the chase: OnStopFollowingPlayer, then
// OnEndBehaviour. Only the loop of the latest begin runs; an earlier one still waiting ends at
// its wake-up, as it does when the behaviour's token is cancelled or its enemy destroyed.
#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyFollowPlayerBehaviour.h"
#include "platform/core/Event.h"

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

class ITarget;

class EnemyFollowPlayerBehaviour : public EnemyBehaviour, public IEnemyFollowPlayerBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyFollowPlayerBehaviour>& t);
  EnemyFollowPlayerBehaviour() {
    myState = State::FollowPlayer;
    isAgressiveBehaviour = true;
  }

  bool FollowingPlayer() const override { return updatingPlayerPosition; }
  bool PlayerLost() const { return playerLost; }
  float CountdownToForgetPlayer() const { return countdownToForgetPlayer; }

  Engine::Task<> BeginBehaviour(IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override;
  Engine::Task<State> DoOnTargetReached(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnSeePlayer(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnStopSeeingPlayer(Engine::CancellationToken token) override;
  Engine::Task<State> DoOnEndState(Engine::CancellationToken token) override;

  virtual void GoToPlayer();
  // Completes when the loop ends.
  virtual Engine::Task<> StartFollowingPlayer(Engine::CancellationToken token);

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Player::IPlayer* player, Utils::ITimeAdapter* time);
  void SetTimes(float checking, float forget, float reactions) {
    secondsBetweenFollowingChecking = checking;
    secondsToForgetPlayer = forget;
    minTimeBetweenSeePlayerReactions = reactions;
  }

 protected:
  void Update() override;

 private:
  void StopFollowing();

  // Authored fields.
  float secondsBetweenFollowingChecking = 0.5f;
  float secondsToForgetPlayer = 4.0f;
  float minTimeBetweenSeePlayerReactions = 10.0f;

  bool updatingPlayerPosition = false;
  bool playerLost = true;
  float countdownToForgetPlayer = 0.0f;
  float lastTimeSeePlayerReaction = 0.0f;
  unsigned loopGeneration = 0;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  ITarget* target = nullptr;                   // from the injected player
};

}  // namespace Orvalis::Game::IA
