#pragma once
// An enemy that an explosion kills for good.
namespace Orvalis::Game::IA {

class IHittableByExplosion {
 public:
  virtual ~IHittableByExplosion() = default;
  virtual void HitByExplosion() = 0;
};

}  // namespace Orvalis::Game::IA
