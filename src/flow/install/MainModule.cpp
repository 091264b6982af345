/*
 * Binds the settings and the pause controller as single instances, and the localization service
 * from an authored template.
 */
#include "flow/install/MainModule.h"

#include "core/data/Settings.h"
#include "flow/pause/PauseController.h"
#include "flow/install/TemplateBinding.h"
#include "flow/services/localization/ILocalizationService.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void MainModule::InstallBindings(Engine::DiContainer& container) {
  container.Bind<Data::ISettings>().To<Data::Settings>().AsSingle();
  container.Bind<IPauseController>().To<PauseController>().AsSingle();
  // Unlike the two bindings above, this one starts from an authored field, which must be filled in
  // before the bindings are installed.
  BindFromTemplate<ILocalizationService>(container, "MainModule", "localizationService", localizationService,
                                         Creation::Eager);
}

void MainModule::Reflect(Engine::TypeBuilder<MainModule>& t) {
  t.Field("localizationService", &MainModule::localizationService);
}

BRASK_REGISTER_COMPONENT(MainModule);

}  // namespace Orvalis::Game
