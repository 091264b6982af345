/*
 * Empties the listed holders but leaves the components in place; the old meshes are not
 * remembered, so nothing here can bring them back.
 */
#include "core/utils/HideMeshesOnCopied.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Utils {

void HideMeshesOnCopied::DoOnCopied() {
  for (const auto& holder : meshFilters)
    if (holder) holder->SetMesh(nullptr);
}

void HideMeshesOnCopied::Reflect(Engine::TypeBuilder<HideMeshesOnCopied>& t) {
  t.Field("meshFilters", &HideMeshesOnCopied::meshFilters);
}

BRASK_REGISTER_COMPONENT(HideMeshesOnCopied);

}  // namespace Orvalis::Utils
