/*
 * Picks the installers a context runs: the entries of its reflected list, or the components on its
 * own object.
 */
#include "platform/di/Context.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Context::Reflect(TypeBuilder<Context>& t) { t.Field("installers", &Context::installers); }

std::vector<MonoInstaller*> Context::Installers() const {
  if (installers.empty()) return gameObject().GetComponents<MonoInstaller>();
  std::vector<MonoInstaller*> list;
  for (size_t i = 0; i < installers.size(); ++i) {
    if (MonoInstaller* installer = installers[i].Get()) {
      list.push_back(installer);
      continue;
    }
    // The index counts missing entries too, so it matches the authored list. If every entry is
    // missing the result is empty, without falling back to the object's components.
    Debug::LogWarning(fmt::format("{} on '{}': entry {} of 'installers' is missing; skipped", TypeName(),
                                  transform().Path(), i));
  }
  return list;
}

}  // namespace Engine
