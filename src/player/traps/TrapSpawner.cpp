/*
 * Places copies of the trap template and counts the stock down. Both prerequisites are checked
 * before anything is made, so a failed call leaves the amount unchanged.
 */
#include "player/traps/TrapSpawner.h"

#include <fmt/format.h>

#include "core/utils/IOrvalisFactory.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Player {

void TrapSpawner::Inject(Engine::Resolver& resolver) { factory = resolver.TryResolve<Utils::IOrvalisFactory>(); }

void TrapSpawner::PutTrap(glm::vec3 position, glm::quat rotation) {
  if (!trapPrefab) {
    Engine::Debug::LogError(fmt::format("{}: 'trapPrefab' is not set; no trap placed", gameObject().Name()));
    return;
  }
  if (!factory) {
    Engine::Debug::LogError(fmt::format("{}: no object factory to make traps with; no trap placed", gameObject().Name()));
    return;
  }
  Engine::GameObject& trap = factory->InstantiatePrefab(*trapPrefab);
  // The pose is set after the factory returns, so code run during instantiation does not see it
  // yet.
  trap.transform().SetPosition(position);
  trap.transform().SetRotation(rotation);
  // The amount is not checked here: PlayerTrapMaker attaches its placing action only while at
  // least one is left.
  --trapAmount;
}

void TrapSpawner::Reflect(Engine::TypeBuilder<TrapSpawner>& t) {
  t.Field("trapPrefab", &TrapSpawner::trapPrefab)
      .Field("useTrapSprite", &TrapSpawner::useTrapSprite)
      .Field("rechargeTrapsSprite", &TrapSpawner::rechargeTrapsSprite)
      .Field("trapAmount", &TrapSpawner::trapAmount);
}

BRASK_REGISTER_COMPONENT(TrapSpawner);

}  // namespace Orvalis::Game::Player
