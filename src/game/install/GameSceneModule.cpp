/*
 * Hands the container an object that already lives in the scene instead of having one made from a
 * template; Reflect names the field through which the level data supplies it.
 */
#include "game/install/GameSceneModule.h"

#include "platform/di/DiContainer.h"
#include "platform/reflection/Reflection.h"
#include "world/zones/ITeleportZonesController.h"

namespace Orvalis::Game {

void GameSceneModule::InstallBindings(Engine::DiContainer& c) {
  if (auto* teleports = teleportZonesController.Get()) c.Bind<Environment::ITeleportZonesController>().FromInstance(*teleports);
}

void GameSceneModule::Reflect(Engine::TypeBuilder<GameSceneModule>& t) {
  t.Field("teleportZonesController", &GameSceneModule::teleportZonesController);
}

BRASK_REGISTER_COMPONENT(GameSceneModule);

}  // namespace Orvalis::Game
