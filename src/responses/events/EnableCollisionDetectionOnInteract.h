#pragma once
// Lets the collision responses of its object run, detectCollisionsDelay seconds of game time after a
// use (the object stays busy meanwhile). Nothing after the wait on an object without a collision core.

#include "platform/core/Component.h"
#include "responses/IOnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class EnableCollisionDetectionOnInteract final : public Engine::Component, public IOnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<EnableCollisionDetectionOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  float detectCollisionsDelay = 0.0f;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
