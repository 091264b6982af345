#pragma once
// One texture of the texture listing, with the scene object that uses it.
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/textures/Texture.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

struct TextureInScene {
  std::shared_ptr<Engine::Texture> texture;
  Engine::Ref<Engine::GameObject> obj;

  static void Reflect(Engine::TypeBuilder<TextureInScene>& t);
};

}  // namespace Orvalis::Editor
