/*
 * Makes the component's mesh readable from level data under the field name "mesh".
 */
#include "platform/render/mesh/MeshFilter.h"

#include "platform/reflection/TypeRegistry.h"

namespace Engine {

void Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }

BRASK_REGISTER_COMPONENT(MeshFilter);

}  // namespace Engine
