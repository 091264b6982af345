/*
 * Moves the object relative to where it stands now, so calls add up: two calls with (1, 0, 0)
 * shift it by -2 on x.
 */
#include "core/editor/MoveObjectsEditor.h"

#include "platform/core/Transform.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Editor {

void MoveObjectsEditor::MoveObjectsVector() { transform().SetPosition(transform().Position() - moveVector); }

void MoveObjectsEditor::Reflect(Engine::TypeBuilder<MoveObjectsEditor>& t) {
  t.Field("moveVector", &MoveObjectsEditor::moveVector);
}

BRASK_REGISTER_COMPONENT(MoveObjectsEditor);

}  // namespace Orvalis::Editor
