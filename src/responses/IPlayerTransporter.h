#pragma once
// A response that carries the player along with an object, and can let the player go.
namespace Engine {
class Transform;
}

namespace Orvalis::Game::Interaction {

class IPlayerTransporter {
 public:
  virtual ~IPlayerTransporter() = default;
  // True while it carries the player.
  virtual bool TransportingPlayer() const = 0;
  // When transporting: puts the player at the transform, gives the player back their parent,
  // collider and movement controls, and stops transporting.
  virtual void FreePlayer(Engine::Transform* transform) = 0;
};

}  // namespace Orvalis::Game::Interaction
