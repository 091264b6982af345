/*
 * Binds two contracts to plain classes and a third to a component on a template copy, each as one
 * shared instance.
 */
#include "game/install/MainModule.h"

#include "core/data/Settings.h"
#include "core/services/ILocalizationService.h"
#include "flow/pause/PauseController.h"
#include "game/install/TemplateBinding.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void MainModule::InstallBindings(Engine::DiContainer& container) {
  container.Bind<Data::ISettings>().To<Data::Settings>().AsSingle();
  container.Bind<IPauseController>().To<PauseController>().AsSingle();
  // The two strings only feed the error logged when the template is empty; ILocalizationService
  // then stays unbound.
  BindFromTemplate<ILocalizationService>(container, "MainModule", "localizationService", localizationService,
                                         Creation::Eager);
}

void MainModule::Reflect(Engine::TypeBuilder<MainModule>& t) {
  t.Field("localizationService", &MainModule::localizationService);
}

BRASK_REGISTER_COMPONENT(MainModule);

}  // namespace Orvalis::Game
