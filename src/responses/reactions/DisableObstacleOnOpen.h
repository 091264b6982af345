#pragma once
// Switches its navigation obstacle off when the door on its object opens, so enemies may walk through
// the doorway.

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

class DisableObstacleOnOpen final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DisableObstacleOnOpen>& t);

 protected:
  void Start() override;

 private:
  void React();
  Engine::Ref<Engine::NavMeshObstacle> obstacle;  // authored
  Engine::Ref<IOpenClose> openClose;  // own
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
