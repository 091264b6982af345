#pragma once
// The game scene's installer: binds, for the components of its own scene, the services that the
// scene carries in its own objects (the teleport zones controller). A field left empty binds
// nothing, so only the components that need that service fail to be injected.
#include "platform/core/Ref.h"
#include "platform/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Environment {
class ITeleportZonesController;
}

namespace Orvalis::Game {

class GameSceneModule final : public Engine::MonoInstaller {
 public:
  static void Reflect(Engine::TypeBuilder<GameSceneModule>& t);
  void InstallBindings(Engine::DiContainer& container) override;

 private:
  Engine::Ref<Environment::ITeleportZonesController> teleportZonesController;  // authored
};

}  // namespace Orvalis::Game
