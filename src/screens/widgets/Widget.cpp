/*
 * Runs the load cycle that the widgets share and hands them the store they read from.
 */
#include "screens/widgets/Widget.h"

#include <fmt/format.h>

#include "core/data/ILoadService.h"
#include "core/data/ISaveLoadService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::UI::Widgets {

void Widget::Inject(Engine::Resolver& resolver) { saveLoadService = &resolver.Resolve<Data::ISaveLoadService>(); }

void Widget::Start() {
  if (initialized) return;
  Load();
  // Set after Load, so Initialized still answers false to listeners of updates that the first load
  // raises.
  initialized = true;
}

void Widget::OnEnable() {
  if (initialized) Load();
}

Data::ILoadService* Widget::Store() const {
  // A widget that was not injected and a service without a store both end as null here, so callers
  // must test the result.
  Data::ILoadService* load = saveLoadService ? saveLoadService->LoadService() : nullptr;
  if (!load)
    Engine::Debug::LogWarning(fmt::format("{}: the save service has no store; '{}' is not loaded", Name(), propertyName));
  return load;
}

void Widget::Reflect(Engine::TypeBuilder<Widget>& t) { t.Field("propertyName", &Widget::propertyName); }

}  // namespace Orvalis::UI::Widgets
