#pragma once
// One renderer found by the shader search.
#include "platform/core/Ref.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

struct MeshWithWrongMaterialData {
  Engine::Ref<Engine::MeshRenderer> mesh;

  static void Reflect(Engine::TypeBuilder<MeshWithWrongMaterialData>& t);
};

}  // namespace Orvalis::Editor
