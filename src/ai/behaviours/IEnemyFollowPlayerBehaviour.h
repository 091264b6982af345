#pragma once
// The behaviour of the FollowPlayer state. While it follows, noises and alarms are not asked.
// The chase's reactions (sounds, animations, guarded doors) listen to its three events.
#include "ai/behaviours/IEnemyBehaviour.h"

namespace Orvalis::Game::IA {

class IEnemyFollowPlayerBehaviour : public virtual IEnemyBehaviour {
 public:
  virtual bool FollowingPlayer() const = 0;

  Engine::Event<> OnSeePlayerReaction;
  Engine::Event<> OnStartFollowingPlayer;
  Engine::Event<> OnStopFollowingPlayer;
};

}  // namespace Orvalis::Game::IA
