#pragma once
// The game installer: every game-wide service, most made from the templates below the first time
// a component needs them; the scene loader, the codes registry and the checkable events provider
// are made as soon as the container is built.
#include <memory>

#include "platform/core/ObjectTemplate.h"
#include "platform/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class GameModule final : public Engine::MonoInstaller {
 public:
  static void Reflect(Engine::TypeBuilder<GameModule>& t);
  void InstallBindings(Engine::DiContainer& container) override;

 private:
  // Authored fields: the service templates, in this order.
  std::shared_ptr<Engine::ObjectTemplate> gameInputControllerManager;
  std::shared_ptr<Engine::ObjectTemplate> player;
  std::shared_ptr<Engine::ObjectTemplate> audioProvider;
  std::shared_ptr<Engine::ObjectTemplate> musicController;
  std::shared_ptr<Engine::ObjectTemplate> zonesDataProvider;
  std::shared_ptr<Engine::ObjectTemplate> chaseAudioBehaviour;
  std::shared_ptr<Engine::ObjectTemplate> localizationService;
  std::shared_ptr<Engine::ObjectTemplate> saveLoadService;
  std::shared_ptr<Engine::ObjectTemplate> locationsManager;
  std::shared_ptr<Engine::ObjectTemplate> noiseManager;
  std::shared_ptr<Engine::ObjectTemplate> adsService;
  std::shared_ptr<Engine::ObjectTemplate> gameRestarter;
  std::shared_ptr<Engine::ObjectTemplate> timeAdapter;
  std::shared_ptr<Engine::ObjectTemplate> analyticsService;
  std::shared_ptr<Engine::ObjectTemplate> itemsInteractorPreview;
  std::shared_ptr<Engine::ObjectTemplate> hintsService;
  std::shared_ptr<Engine::ObjectTemplate> itemsService;
  std::shared_ptr<Engine::ObjectTemplate> hintsMediator;
  std::shared_ptr<Engine::ObjectTemplate> inAppReviewManager;
  std::shared_ptr<Engine::ObjectTemplate> gameProgressService;
  std::shared_ptr<Engine::ObjectTemplate> cutsceneManager;
};

}  // namespace Orvalis::Game
