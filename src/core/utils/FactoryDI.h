#pragma once
// IOrvalisFactory over the container that made it (the game installer's, which binds it as a
// plain object): copies go to that container's scene and are injected from it.
#include "core/utils/IOrvalisFactory.h"
#include "platform/di/Injectable.h"

namespace Engine {
class DiContainer;
}

namespace Orvalis::Utils {

class FactoryDI final : public IOrvalisFactory, public Engine::Injectable {
 public:
  void Inject(Engine::Resolver& resolver) override;
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override;

 private:
  Engine::DiContainer* diContainer = nullptr;  // injected; it owns this factory
};

}  // namespace Orvalis::Utils
