#pragma once
// An enemy's follow-the-player state: whether it is chasing the player now.
#include "ai/IEnemyBehaviour.h"

namespace Orvalis::Game::IA {

class IEnemyFollowPlayerBehaviour : public virtual IEnemyBehaviour {
 public:
  virtual bool FollowingPlayer() const = 0;
};

}  // namespace Orvalis::Game::IA
