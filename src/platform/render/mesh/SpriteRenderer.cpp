/*
 * Registers the component and exposes its sprite and colour as the fields "sprite" and "color".
 */
#include "platform/render/mesh/SpriteRenderer.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::color);
}

BRASK_REGISTER_COMPONENT(SpriteRenderer);

}  // namespace Engine
