/*
 * DeletePrefs goes straight to the static preference store, so it needs no injected service and
 * does the same from whichever instance it is called.
 */
#include "core/editor/OrvalisEditorHelper.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Editor {

void OrvalisEditorHelper::DeletePrefs() { Engine::PlayerPrefs::DeleteAll(); }

void OrvalisEditorHelper::Reflect(Engine::TypeBuilder<OrvalisEditorHelper>& t) {
  t.Field("deletePlayerPrefs", &OrvalisEditorHelper::deletePlayerPrefs);
}

BRASK_REGISTER_COMPONENT(OrvalisEditorHelper);

}  // namespace Orvalis::Editor
