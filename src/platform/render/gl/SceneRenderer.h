#pragma once
// Draws the 3D scene of the current runtime through a view: every active, enabled MeshRenderer
// whose object has a MeshFilter with a mesh and whose layer the view draws, coloured by its first
// material (colour times main texture), lit by the brightest active directional Light plus the
// ambient light, with RenderSettings' fog. Opaque materials draw first, then those whose colour is
// translucent, far to near, blended.
//
// Meshes carry no normals or texture coordinates: faces are shaded flat, and textures are mapped
// onto each face from the mesh's bounding box along the face's main axis. Copies of meshes and
// textures on the graphics card are kept until their owner is gone.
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

class Mesh;
class Runtime;

class SceneRenderer {
 public:
  // Needs a current OpenGL 3.3 core context; null, with `error` filled, when its shaders fail.
  static std::unique_ptr<SceneRenderer> Create(std::string& error);
  ~SceneRenderer();

  // Clears as the view asks and draws into the bound framebuffer's viewport of width x height.
  void Draw(const RenderView& view, int width, int height);
  // The sky clears and plain clears without drawing anything (a bare frame).
  static void Clear(const RenderView& view, int width, int height);
  // Renderers drawn by the last Draw.
  int DrawnLastFrame() const { return drawn; }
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
  };
  GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void CollectMeshes();

  GlProgram program;
  GlTextureCache textures;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  int drawn = 0;
  int frames = 0;
  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    unsigned texture;
    float distance;
  };
  std::vector<Item> opaque, translucent;  // kept to reuse their storage
  // Uniform locations.
  int uModel = -1, uViewProj = -1, uColor = -1, uTex = -1, uHasTex = -1, uLightDir = -1, uLightColor = -1,
      uAmbient = -1, uCamPos = -1, uFogMode = -1, uFogParams = -1, uFogColor = -1;
};

}  // namespace Engine
