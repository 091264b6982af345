#include "platform/render/gl/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/lighting/RenderSettings.h"

namespace Engine {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
  vec4 base = uColor;
  if (uHasTex != 0) base *= texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  vec3 lit = base.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0));
  float f = 1.0;
  float d = length(vWorld - uCamPos);
  if (uFogMode == 0) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-5);
  else if (uFogMode == 1) f = exp(-uFogParams.x * d);
  else if (uFogMode == 2) f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
  f = clamp(f, 0.0, 1.0);
  outColor = vec4(mix(uFogColor, lit, f), base.a);
}
)";

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

glm::vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error) {
  std::unique_ptr<SceneRenderer> self(new SceneRenderer());
  if (!self->program.Build(kVertex, kFragment, error)) return nullptr;
  const GlProgram& p = self->program;
  self->uModel = p.Uniform("uModel");
  self->uViewProj = p.Uniform("uViewProj");
  self->uColor = p.Uniform("uColor");
  self->uTex = p.Uniform("uTex");
  self->uHasTex = p.Uniform("uHasTex");
  self->uLightDir = p.Uniform("uLightDir");
  self->uLightColor = p.Uniform("uLightColor");
  self->uAmbient = p.Uniform("uAmbient");
  self->uCamPos = p.Uniform("uCamPos");
  self->uFogMode = p.Uniform("uFogMode");
  self->uFogParams = p.Uniform("uFogParams");
  self->uFogColor = p.Uniform("uFogColor");
  return self;
}

SceneRenderer::~SceneRenderer() {
  for (auto& [key, gpu] : meshes) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
}

glm::mat4 SceneRenderer::ViewProjection(const RenderView& view, float aspect) {
  // The engine's camera looks along +z in a left-handed world; GL's eye space looks along -z, so
  // the view mirrors z. The picture is the same: x right, y up.
  const glm::mat4 camera = glm::translate(glm::mat4(1.0f), view.position) * glm::mat4_cast(view.rotation);
  const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  const float nearClip = std::max(view.nearClip, 1e-4f);
  const float farClip = std::max(view.farClip, nearClip * 1.001f);
  const glm::mat4 projection =
      glm::perspectiveRH_NO(glm::radians(std::clamp(view.fieldOfView, 1e-3f, 179.0f)), aspect, nearClip, farClip);
  return projection * mirror * glm::inverse(camera);
}

void SceneRenderer::Clear(const RenderView& view, int width, int height) {
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    case ViewClear::Skybox: {
      const auto& skybox = RenderSettings::Skybox();
      const Color sky = skybox ? skybox->Color() : RenderSettings::SkyColor();
      glClearColor(sky.r, sky.g, sky.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case ViewClear::SolidColor:
      glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ViewClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ViewClear::Nothing: break;
  }
}

SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->TriangleCount() == 0) return nullptr;
  GpuMesh& gpu = meshes[mesh.get()];
  if (gpu.vao && gpu.mesh.lock() == mesh && gpu.sourceVertices == mesh->vertices.size() &&
      gpu.sourceIndices == mesh->indices.size())
    return &gpu;
  glm::vec3 low(INFINITY), high(-INFINITY);
  for (const glm::vec3& v : mesh->vertices) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  const glm::vec3 span = glm::max(high - low, glm::vec3(1e-6f));
  std::vector<Vertex> vertices;
  vertices.reserve(mesh->TriangleCount() * 3);
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
    const uint32_t ia = mesh->indices[t], ib = mesh->indices[t + 1], ic = mesh->indices[t + 2];
    if (ia >= mesh->vertices.size() || ib >= mesh->vertices.size() || ic >= mesh->vertices.size()) continue;
    const glm::vec3 a = mesh->vertices[ia], b = mesh->vertices[ib], c = mesh->vertices[ic];
    glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length <= 0.0f) continue;
    n /= length;
    // Texture coordinates from the two axes across the face's main axis.
    const glm::vec3 m = glm::abs(n);
    const int axis = m.x >= m.y && m.x >= m.z ? 0 : (m.y >= m.z ? 1 : 2);
    const int u = axis == 0 ? 2 : 0, v = axis == 1 ? 2 : 1;
    for (const glm::vec3& p : {a, b, c}) {
      const glm::vec3 s = (p - low) / span;
      vertices.push_back({p, n, {s[u], s[v]}});
    }
  }
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glBindVertexArray(0);
  gpu.mesh = mesh;
  gpu.vertexCount = static_cast<int>(vertices.size());
  gpu.sourceVertices = mesh->vertices.size();
  gpu.sourceIndices = mesh->indices.size();
  return &gpu;
}

void SceneRenderer::CollectMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.mesh.expired()) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  textures.Collect();
}

void SceneRenderer::Draw(const RenderView& view, int width, int height) {
  drawn = 0;
  Clear(view, width, height);
  if (width < 1 || height < 1 || !Runtime::HasCurrent()) return;
  if (++frames % 120 == 0) CollectMeshes();
  Runtime& runtime = Runtime::Current();

  // The brightest directional light.
  glm::vec3 lightDir(0.0f, -1.0f, 0.0f), lightColor(0.0f);
  float brightest = -1.0f;
  for (Light* light : runtime.FindObjectsOfType<Light>()) {
    if (!light->IsActiveAndEnabled() || light->Type() != LightType::Directional) continue;
    const glm::vec3 c = Rgb(light->Color()) * light->Intensity();
    const float brightness = c.r + c.g + c.b;
    if (brightness <= brightest) continue;
    brightest = brightness;
    lightColor = c;
    lightDir = glm::normalize(light->transform().Forward());
  }

  opaque.clear();
  translucent.clear();
  for (MeshRenderer* renderer : runtime.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->IsActiveAndEnabled()) continue;
    const GameObject& object = renderer->gameObject();
    const int layer = object.Layer();
    if (layer < 0 || layer > 31 || !(view.cullingMask & (1u << layer))) continue;
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter) continue;
    const GpuMesh* gpu = Upload(filter->GetMesh());
    if (!gpu) continue;
    const std::shared_ptr<Material> material = renderer->SharedMaterial();
    glm::vec4 color(1.0f, 0.0f, 1.0f, 1.0f);  // a missing material shows as magenta, as it should be noticed
    unsigned texture = 0;
    if (material) {
      color = material->Color().ToVec4();
      texture = textures.Get(material->MainTexture());
    }
    const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
    const float distance = glm::length(glm::vec3(model[3]) - view.position);
    (color.a < 1.0f ? translucent : opaque).push_back({gpu, model, color, texture, distance});
  }
  std::sort(translucent.begin(), translucent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  glUseProgram(program.Id());
  const glm::mat4 viewProj = ViewProjection(view, static_cast<float>(width) / static_cast<float>(height));
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(uLightDir, 1, glm::value_ptr(lightDir));
  glUniform3fv(uLightColor, 1, glm::value_ptr(lightColor));
  const glm::vec3 ambient = Rgb(RenderSettings::AmbientLight());
  glUniform3fv(uAmbient, 1, glm::value_ptr(ambient));
  glUniform3fv(uCamPos, 1, glm::value_ptr(view.position));
  const int fogMode = !RenderSettings::Fog() ? -1 : static_cast<int>(RenderSettings::FogMode());
  glUniform1i(uFogMode, fogMode);
  glUniform3f(uFogParams, RenderSettings::FogDensity(), RenderSettings::FogStartDistance(),
              RenderSettings::FogEndDistance());
  const glm::vec3 fogColor = Rgb(RenderSettings::FogColor());
  glUniform3fv(uFogColor, 1, glm::value_ptr(fogColor));
  glUniform1i(uTex, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Outward faces (their normal by the right-hand rule) look clockwise from a left-handed camera.
  glFrontFace(GL_CW);
  auto drawItems = [&](const std::vector<Item>& items) {
    for (const Item& item : items) {
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
      glUniform4fv(uColor, 1, glm::value_ptr(item.color));
      glUniform1i(uHasTex, item.texture != 0);
      glBindTexture(GL_TEXTURE_2D, item.texture);
      glBindVertexArray(item.mesh->vao);
      glDrawArrays(GL_TRIANGLES, 0, item.mesh->vertexCount);
      ++drawn;
    }
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawItems(opaque);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawItems(translucent);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace Engine
