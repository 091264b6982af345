#pragma once
// An enemy that stuns the player it catches instead of killing them.
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::IA {

class IEnemyPlayerStuner {
 public:
  virtual ~IEnemyPlayerStuner() = default;
  virtual Engine::Task<> StunPlayer(Engine::Transform* catchAt, Engine::CancellationToken token) = 0;
};

}  // namespace Orvalis::Game::IA
