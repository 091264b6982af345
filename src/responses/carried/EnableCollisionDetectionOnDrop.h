#pragma once
// detectCollisionsDelay seconds of game time after each drop, lets the collision responses of its item
// run; the drop does not wait.

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "responses/IOnDrop.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class EnableCollisionDetectionOnDrop final : public Engine::Component, public IOnDrop {
 public:
  static void Reflect(Engine::TypeBuilder<EnableCollisionDetectionOnDrop>& t);
  void Inject(Engine::Resolver& r) override;
  void DoOnDrop() override;

 private:
  Engine::Task<> EnableLater();
  float detectCollisionsDelay = 0.0f;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
