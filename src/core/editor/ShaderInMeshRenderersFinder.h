#pragma once
// Finds the mesh renderers of the loaded scenes (inactive ones included) whose materials use the
// shader named `shaderName`, and lists the main textures their materials use. Only materials that
// are set and have a shader count. Its start does nothing; the inspector calls the operations.
#include <memory>
#include <string>
#include <vector>

#include "core/editor/MeshWithWrongMaterialData.h"
#include "core/editor/TextureInScene.h"
#include "platform/core/Component.h"
#include "platform/render/mesh/Material.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

class ShaderInMeshRenderersFinder final : public Engine::Component {
 public:
  // Refills `meshList` with one entry per matching material (a renderer with two matching
  // materials is listed twice) and writes a line for every material looked at.
  void FindShaders();
  // Refills `texturesList` with each texture once, paired with the first object that uses it.
  void FindTextures();

  const std::vector<MeshWithWrongMaterialData>& MeshList() const { return meshList; }
  const std::vector<TextureInScene>& TexturesList() const { return texturesList; }

  static void Reflect(Engine::TypeBuilder<ShaderInMeshRenderersFinder>& t);

 private:
  // Authored fields.
  std::string shaderName;
  std::vector<MeshWithWrongMaterialData> meshList;
  std::vector<TextureInScene> texturesList;
  std::vector<std::shared_ptr<Engine::Material>> validMaterials;  // kept for the designers; no code reads it
};

}  // namespace Orvalis::Editor
