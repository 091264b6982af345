/*
 * Forwards each request to the container taken from the resolver, so Inject must have run before
 * the first InstantiatePrefab.
 */
#include "core/utils/FactoryDI.h"

#include "platform/di/DiContainer.h"
#include "platform/di/Resolver.h"

namespace Orvalis::Utils {

void FactoryDI::Inject(Engine::Resolver& resolver) { diContainer = &resolver.Container(); }

Engine::GameObject& FactoryDI::InstantiatePrefab(const Engine::ObjectTemplate& prefab) {
  return diContainer->InstantiatePrefab(prefab);
}

}  // namespace Orvalis::Utils
