/*
 * Builds materials in code and binds the fields level data can fill; whatever neither sets keeps
 * its member default, such as white for the colour.
 */
#include "platform/render/mesh/Material.h"

#include "platform/reflection/TypeRegistry.h"

namespace Engine {

std::shared_ptr<Material> Material::Create(std::string name, Engine::Shader shader, std::shared_ptr<Texture> mainTexture) {
  auto material = std::make_shared<Material>();
  // The shared_ptr has to exist first, as the object's self reference is set from it; make_shared
  // alone does not do this.
  ObjectAccess::SetSelf(*material, material);
  material->SetName(std::move(name));
  material->shader = std::move(shader);
  material->mainTexture = std::move(mainTexture);
  return material;
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("shader", &Material::shader)
      .Field("mainTexture", &Material::mainTexture)
      .Field("color", &Material::color)
      .Field("emissionColor", &Material::emissionColor)
      .Field("mainTextureScale", &Material::mainTextureScale)
      .Field("mainTextureOffset", &Material::mainTextureOffset)
      .Field("normalMap", &Material::normalMap);
}

BRASK_REGISTER_ASSET(Material);

}  // namespace Engine
