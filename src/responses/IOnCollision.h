#pragma once
// A response to a reported contact of its object (fast enough, while its events are on).
namespace Engine {
struct Collision;
}

namespace Orvalis::Game::Interaction {

class IOnCollision {
 public:
  virtual ~IOnCollision() = default;
  virtual void DoOnCollision(const Engine::Collision& collision) = 0;
};

}  // namespace Orvalis::Game::Interaction
