#pragma once
// Draws the 3D scene of the current runtime through a view: every mesh renderer of the runtime's
// RenderRegistry whose object has a MeshFilter with a mesh, whose layer the view draws and whose
// bounds reach into the view, coloured by its first material (colour times main texture, repeated
// per metre by the material's tiling, plus its emission), its surface bent by the material's normal
// map where it names one. Opaque materials draw first, then those whose colour is
// translucent, far to near, blended. The live particles of every enabled particle system whose
// layer the view draws follow, each a round spot of its colour and size on a square facing the
// camera, far to near, blended, unlit, hidden behind opaque meshes but hiding nothing.
//
// Light is summed per pixel in linear space and written as sRGB: the ambient light and fog of
// RenderSettings, the brightest directional light, and up to MaxLights point and spot lights whose
// reach touches the view, nearest first. One light per view casts shadows through a shadow map:
// the nearest chosen spot light whose `shadows` is set, else the directional light if it has them.
// Colours, textures and light colours are authored in sRGB.
//
// A mesh's own per-vertex normals and texture coordinates are used where it has them (a model is
// shaded smooth and textured as drawn, its coordinates times the material's tiling). Without
// them faces are shaded flat, and textures are laid onto each face along the two axes across its
// main axis, one repeat per metre of mesh space.
// Copies of meshes and textures on the graphics card are kept until their owner is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/RenderView.h"

namespace Engine {

class Light;
class Mesh;
class Runtime;

class SceneRenderer {
 public:
  static constexpr int MaxLights = 8;
  static constexpr int ShadowMapSize = 1024;

  // Needs a current OpenGL 3.3 core context; null, with `error` filled, when its shaders fail.
  static std::unique_ptr<SceneRenderer> Create(std::string& error);
  ~SceneRenderer();

  // Clears as the view asks and draws into the bound framebuffer's viewport of width x height.
  void Draw(const RenderView& view, int width, int height);
  // The sky clears and plain clears without drawing anything (a bare frame).
  static void Clear(const RenderView& view, int width, int height);
  // Renderers drawn by the last Draw.
  int DrawnLastFrame() const { return drawn; }
  // Particles drawn by the last Draw.
  int ParticlesLastFrame() const { return particlesDrawn; }
  // Point and spot lights that lit the last Draw, and whether one of its lights cast shadows.
  int LightsLastFrame() const { return static_cast<int>(lights.size()); }
  bool ShadowLastFrame() const { return shadowed; }
  // The matrix from world to clip space that Draw uses for a view (tests probe with it).
  static glm::mat4 ViewProjection(const RenderView& view, float aspect);

 private:
  SceneRenderer() = default;
  struct GpuMesh {
    std::weak_ptr<Mesh> mesh;
    unsigned vao = 0;
    unsigned vbo = 0;
    int vertexCount = 0;
    size_t sourceVertices = 0;
    size_t sourceIndices = 0;
    size_t sourceNormals = 0;
    size_t sourceUv = 0;
    glm::vec3 center{0.0f};  // bounding sphere in mesh space
    float radius = 0.0f;
  };
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void CollectMeshes();
  void ChooseLights(const RenderView& view, const glm::mat4& viewProj);
  bool DrawShadowMap(const RenderView& view, glm::mat4& shadowMatrix);
  void DrawParticles(const RenderView& view, const glm::mat4& viewProj);

  GlProgram program;
  GlProgram depthProgram;
  GlProgram particleProgram;
  GlTextureCache textures{true};
  GlTextureCache normalMaps{false};  // directions, not colours: read as stored
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  unsigned shadowFbo = 0, shadowMap = 0;
  int drawn = 0;
  int particlesDrawn = 0;
  int frames = 0;
  bool shadowed = false;
  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;  // linear
    glm::vec3 emission;
    glm::vec4 uvTransform;
    unsigned texture;
    unsigned normalMap;
    float distance;
    glm::vec3 center;  // bounding sphere in the world
    float radius;
  };
  std::vector<Item> opaque, translucent;  // kept to reuse their storage
  struct ChosenLight {
    const Light* light;
    float distance;  // from the view to the light's reach
  };
  std::vector<ChosenLight> lights;
  const Light* sun = nullptr;
  struct Spot {
    glm::vec3 position;
    glm::vec4 color;
    float size;
    float distance;
  };
  struct SpotVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
  };
  std::vector<Spot> spots;  // kept to reuse their storage
  std::vector<SpotVertex> spotVertices;
  unsigned particleVao = 0, particleVbo = 0;
  // Uniform locations.
  int uModel = -1, uNormalMatrix = -1, uViewProj = -1, uShadowMatrix = -1, uUvTransform = -1, uColor = -1, uEmission = -1,
      uTex = -1, uHasTex = -1, uNormalMap = -1, uHasNormalMap = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uCamPos = -1, uFogMode = -1,
      uFogParams = -1, uFogColor = -1, uLightCount = -1, uLightPos = -1, uLightColor = -1, uLightDir = -1,
      uLightCone = -1, uShadowLight = -1, uShadowMap = -1;
  int uDepthModel = -1, uDepthViewProj = -1;
  int uParticleViewProj = -1;
};

}  // namespace Engine
