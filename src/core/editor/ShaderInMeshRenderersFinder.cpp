/*
 * Both searches run over one shared walk of the scenes' materials and differ only in what their
 * visitor does with each one. Each clears its own list first, so a list shows the last run of its
 * search and the other list stays as it was.
 */
#include "core/editor/ShaderInMeshRenderersFinder.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Editor {
namespace {

// Every set material with a shader, of every mesh renderer of the loaded scenes.
template <class Visit>
void ForEachShadedMaterial(Visit&& visit) {
  // The null test must come before HasShader, because a material slot can be empty. Visitors get
  // references and need no check of their own.
  for (Engine::MeshRenderer* renderer : Engine::FindObjectsOfType<Engine::MeshRenderer>(true))
    for (const auto& material : renderer->SharedMaterials())
      if (material && material->HasShader()) visit(*renderer, *material);
}

}  // namespace

void ShaderInMeshRenderersFinder::FindShaders() {
  meshList.clear();
  ForEachShadedMaterial([&](Engine::MeshRenderer& renderer, const Engine::Material& material) {
    const std::string& shader = material.Shader().ToString();
    // This is an exact, case-sensitive comparison, so shaderName must be the full name as the
    // shader reports it.
    if (shader == shaderName) {
      Engine::Debug::Log("shader encontrado en:" + renderer.Name());
      meshList.push_back({&renderer});
    } else {
      Engine::Debug::Log("Usa otro shader:" + shader);
    }
  });
}

void ShaderInMeshRenderersFinder::FindTextures() {
  texturesList.clear();
  ForEachShadedMaterial([&](Engine::MeshRenderer& renderer, const Engine::Material& material) {
    const auto& texture = material.MainTexture();
    // This leaves only the current visit; the walk goes on with the next material.
    if (!texture) return;
    // Compares the shared pointers, not the images, so two texture objects with equal pixels are
    // listed separately.
    const bool listed = std::any_of(texturesList.begin(), texturesList.end(),
                                    [&](const TextureInScene& entry) { return entry.texture == texture; });
    if (!listed) texturesList.push_back({texture, &renderer.gameObject()});
  });
}

void ShaderInMeshRenderersFinder::Reflect(Engine::TypeBuilder<ShaderInMeshRenderersFinder>& t) {
  t.Field("shaderName", &ShaderInMeshRenderersFinder::shaderName)
      .Field("meshList", &ShaderInMeshRenderersFinder::meshList)
      .Field("texturesList", &ShaderInMeshRenderersFinder::texturesList)
      .Field("validMaterials", &ShaderInMeshRenderersFinder::validMaterials);
}

BRASK_REGISTER_COMPONENT(ShaderInMeshRenderersFinder);

}  // namespace Orvalis::Editor
