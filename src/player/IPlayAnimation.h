#pragma once
// A scripted player animation: it takes control away from the player, plays, puts the player
// down at its end position and rotation and, as its own settings say, gives movement and look
// back. Play completes when the player is back in control.
#include <glm/vec3.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Player {

class IPlayAnimation {
 public:
  virtual ~IPlayAnimation() = default;
  virtual Engine::Task<> EndAnimation(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> PreparePlayerForAnimation(Engine::CancellationToken token) = 0;
  virtual Engine::Task<> Play(Engine::CancellationToken token) = 0;
  virtual Engine::Transform* Transform() const = 0;
  virtual glm::vec3 AnimationEndPosition() const = 0;
  virtual glm::vec3 AnimationEndRotation() const = 0;
};

}  // namespace Orvalis::Game::Player
