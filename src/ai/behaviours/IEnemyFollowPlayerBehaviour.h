#pragma once
// The behaviour of the FollowPlayer state. While it follows, noises and alarms are not asked.
#include "ai/behaviours/IEnemyBehaviour.h"

namespace Orvalis::Game::IA {

class IEnemyFollowPlayerBehaviour : public virtual IEnemyBehaviour {
 public:
  virtual bool FollowingPlayer() const = 0;
};

}  // namespace Orvalis::Game::IA
