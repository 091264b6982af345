/*
 * Maps the preferences to named data fields. The names follow the members, not the accessors:
 * UseCustomSpawnPosition is kept as "useCustomStartPosition", and a string changed here would no
 * longer match the assets already written.
 */
#include "core/scriptables/CustomEditorPreferences.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Scriptables {

void CustomEditorPreferences::Reflect(Engine::TypeBuilder<CustomEditorPreferences>& t) {
  t.Field("active", &CustomEditorPreferences::active)
      .Field("useCustomStartPosition", &CustomEditorPreferences::useCustomStartPosition)
      .Field("sceneName", &CustomEditorPreferences::sceneName)
      .Field("playerStartPosition", &CustomEditorPreferences::playerStartPosition)
      .Field("playerStartEulerAngles", &CustomEditorPreferences::playerStartEulerAngles);
}

BRASK_REGISTER_ASSET(CustomEditorPreferences);

}  // namespace Orvalis::Scriptables
