#pragma once
// Switches its navigation obstacle on, carving as setCarveState says, when the door on its object
// closes.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Orvalis::Game::Interaction {
class IOpenClose;
}
namespace Engine {
template <class T>
class TypeBuilder;
class NavMeshObstacle;
}

namespace Orvalis::Game::Interaction {

class EnableObstacleOnClose final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnableObstacleOnClose>& t);

 protected:
  void Start() override;

 private:
  void React();
  Engine::Ref<Engine::NavMeshObstacle> obstacle;  // authored
  bool setCarveState = true;  // authored
  Engine::Ref<IOpenClose> openClose;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
