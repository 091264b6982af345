/*
 * Lists the texture and its object as reflected fields, so the finder's texturesList can carry
 * both halves of an entry.
 */
#include "core/editor/TextureInScene.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Editor {

void TextureInScene::Reflect(Engine::TypeBuilder<TextureInScene>& t) {
  t.Field("texture", &TextureInScene::texture).Field("obj", &TextureInScene::obj);
}

}  // namespace Orvalis::Editor
