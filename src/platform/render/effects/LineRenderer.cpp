/*
 * Registers the line component and names its two authored fields, the points and the width.
 */
#include "platform/render/effects/LineRenderer.h"

#include "platform/reflection/TypeRegistry.h"

namespace Engine {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions).Field("width", &LineRenderer::width);
}

BRASK_REGISTER_COMPONENT(LineRenderer);

}  // namespace Engine
