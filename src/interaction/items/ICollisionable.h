#pragma once
// An item's collision core: it reports its object's collisions to the IOnCollision responses on it
// and switches its rigid body between kinematic and simulated.
#include "platform/core/Event.h"

namespace Engine {
struct Collision;
}

namespace Orvalis::Game::Interaction {

class ICollisionable {
 public:
  virtual ~ICollisionable() = default;
  Engine::Event<const Engine::Collision&> OnCollision;
  virtual void SetKinematic(bool kinematic) = 0;
  // While clear, contacts run no collision responses.
  virtual void SetFireEventsEnabled(bool value) = 0;
};

}  // namespace Orvalis::Game::Interaction
