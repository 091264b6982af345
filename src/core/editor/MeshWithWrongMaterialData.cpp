/*
 * Lists the renderer reference as a reflected field, so the finder's reflected meshList can carry
 * its entries.
 */
#include "core/editor/MeshWithWrongMaterialData.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Editor {

void MeshWithWrongMaterialData::Reflect(Engine::TypeBuilder<MeshWithWrongMaterialData>& t) {
  t.Field("mesh", &MeshWithWrongMaterialData::mesh);
}

}  // namespace Orvalis::Editor
