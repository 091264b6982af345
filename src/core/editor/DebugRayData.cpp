/*
 * Gives reflection the ray's two end points by name; both are plain vectors.
 */
#include "core/editor/DebugRayData.h"

#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Editor {

void DebugRayData::Reflect(Engine::TypeBuilder<DebugRayData>& t) {
  t.Field("origin", &DebugRayData::origin).Field("target", &DebugRayData::target);
}

}  // namespace Orvalis::Editor
