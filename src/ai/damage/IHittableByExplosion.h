#pragma once
// An enemy part that an explosion in range hits; the exploding object finds every one in the
// scene and measures from the part's position raised 0.3 m.
namespace Orvalis::Game::IA {

class IHittableByExplosion {
 public:
  virtual ~IHittableByExplosion() = default;
  virtual void HitByExplosion() = 0;
};

}  // namespace Orvalis::Game::IA
