#pragma once
// Bases of the reactions to one enemy's chase start and to its arrival at a patrol waypoint. At
// start-up each finds its behaviour on its own object or a parent and subscribes its operation;
// without one it stays silent. The subscription ends with the component.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::IA {

class IEnemyFollowPlayerBehaviour;
class IEnemyPatrolBehaviour;

class OnFollowPlayer : public Engine::Component {
 public:
  virtual void DoOnFollowPlayer() = 0;

 protected:
  void Start() override;
  IEnemyFollowPlayerBehaviour* followPlayerBehaviour = nullptr;

 private:
  Engine::Subscription onStartFollowing;
};

class OnReachPatrolPoint : public Engine::Component {
 public:
  virtual void DoOnReachPatrolPoint() = 0;

 protected:
  void Start() override;
  IEnemyPatrolBehaviour* patrolBehaviour = nullptr;

 private:
  Engine::Subscription onReachWaypoint;
};

class PlayVoiceOnFollowPlayer : public OnFollowPlayer {
 public:
  void DoOnFollowPlayer() override { PlayVoice(); }
  virtual void PlayVoice() = 0;
};

class PlayVoiceOnReachPatrolPoint : public OnReachPatrolPoint {
 public:
  void DoOnReachPatrolPoint() override { PlayVoice(); }
  virtual void PlayVoice() = 0;
};

}  // namespace Orvalis::Game::IA
