#pragma once
// The application installer: settings, the pause controller that only pauses, and the
// localization service, made as soon as the container is built.
#include <memory>

#include "platform/core/ObjectTemplate.h"
#include "platform/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class MainModule final : public Engine::MonoInstaller {
 public:
  static void Reflect(Engine::TypeBuilder<MainModule>& t);
  void InstallBindings(Engine::DiContainer& container) override;

 private:
  // Authored field: a template carrying the localization service.
  std::shared_ptr<Engine::ObjectTemplate> localizationService;
};

}  // namespace Orvalis::Game
