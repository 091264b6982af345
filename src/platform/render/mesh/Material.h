#pragma once
// A material as the headless model sees it: a shared asset with a shader, a main texture and a
// colour. Level data declares one as a data asset file
// {"type": "Material", "shader": "Standard", "mainTexture": "textures/Wood.json", "color": [1, 1, 1],
//  "mainTextureScale": [1, 1], "emissionColor": [0, 0, 0], "normalMap": "textures/WoodNormal.json"};
// renderers that name the same file share it.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/math/Color.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/render/mesh/Shader.h"
#include "platform/render/textures/Texture.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Material final : public DataAsset {
 public:
  static std::shared_ptr<Material> Create(std::string name, Engine::Shader shader = {},
                                          std::shared_ptr<Texture> mainTexture = nullptr);

  const Engine::Shader& Shader() const { return shader; }
  void SetShader(Engine::Shader value) { shader = std::move(value); }
  bool HasShader() const { return !shader.IsEmpty(); }
  const std::shared_ptr<Texture>& MainTexture() const { return mainTexture; }
  void SetMainTexture(std::shared_ptr<Texture> value) { mainTexture = std::move(value); }
  Engine::Color Color() const { return color; }
  void SetColor(Engine::Color value) { color = value; }
  // Light the surface gives off by itself (a lamp's shade), added to the light it receives.
  Engine::Color EmissionColor() const { return emissionColor; }
  void SetEmissionColor(Engine::Color value) { emissionColor = value; }
  // How many times the main texture repeats per metre of the mesh (its tiling).
  glm::vec2 MainTextureScale() const { return mainTextureScale; }
  void SetMainTextureScale(glm::vec2 value) { mainTextureScale = value; }
  // Bumps of the surface, laid as the main texture is: each texel a normal in the surface's own
  // frame (red along the texture's u, green along its v, blue out of the surface), each
  // component stored as (n + 1) / 2, not as a colour. Null for a smooth surface.
  const std::shared_ptr<Texture>& NormalMap() const { return normalMap; }
  void SetNormalMap(std::shared_ptr<Texture> value) { normalMap = std::move(value); }
  // Where the main texture starts, in texture units (scrolling water moves it).
  glm::vec2 MainTextureOffset() const { return mainTextureOffset; }
  void SetMainTextureOffset(glm::vec2 value) { mainTextureOffset = value; }

  static void Reflect(TypeBuilder<Material>& t);

 private:
  Engine::Shader shader;
  std::shared_ptr<Texture> mainTexture;
  std::shared_ptr<Texture> normalMap;
  Engine::Color color = Engine::Color::White();
  Engine::Color emissionColor = Engine::Color::Black();
  glm::vec2 mainTextureScale{1.0f};
  glm::vec2 mainTextureOffset{0.0f};
};

}  // namespace Engine
