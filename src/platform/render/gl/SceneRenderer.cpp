/*
 * Draws the registered mesh renderers and particle systems as one view sees them, with lights, a
 * shadow map and fog. Draw is the entry: it clears, picks lights, uploads meshes and textures when
 * needed, sorts items into opaque and translucent lists, renders the shadow map and then draws
 * opaque items, translucent items and particles in that order. The lights and items are members
 * refilled by each full Draw, so DrawShadowMap relies on ChooseLights and the gathering of items
 * having run first. Material, light and fog colours are made linear on the way to the mesh shader,
 * which encodes its result as sRGB itself.
 */
#include "platform/render/gl/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/effects/ParticleSystem.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace Engine {
namespace {

// The attribute locations match the numbers Upload sets on each mesh's vertex array. Texture
// coordinates are scaled by uUvTransform.xy and then moved by .zw: 0.5 with scale 2 and offset
// 0.25 becomes 1.25.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  // Looked up a little off the surface, so a face never shadows itself.
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * 0.03, 1.0);
  gl_Position = uViewProj * world;
}
)";

// MAX_LIGHTS sizes the arrays that Draw fills with MaxLights elements, so the two numbers have to
// change together. A light fades with the square of 1 - (d / range)²: at half its range, 0.75² =
// 0.5625 of its strength is left. Lit averages four lookups half a texel off the centre and
// answers 1 outside the shadow map. The fog factor f is the share of the lit colour that remains:
// with linear fog from 10 to 50, a pixel 30 away keeps (50 - 30) / 40 = 0.5.
constexpr const char* kFragment = R"(#version 330 core
#define MAX_LIGHTS 8
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform int uHasTex;
uniform sampler2D uNormalMap;
uniform int uHasNormalMap;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // position, range
uniform vec4 uLightColor[MAX_LIGHTS];  // linear colour times intensity, 1 for a spot light
uniform vec4 uLightDir[MAX_LIGHTS];    // forward, cosine of the cone's half angle
uniform float uLightCone[MAX_LIGHTS];  // cosine where the cone is at full strength
uniform int uShadowLight;              // -1 none, -2 the directional light, else a light's index
uniform sampler2DShadow uShadowMap;
out vec4 outColor;

float Lit() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (vShadow.w <= 0.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 0.5 / vec2(textureSize(uShadowMap, 0));
  float s = texture(uShadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(texel.x, -texel.y), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(-texel.x, texel.y), p.z));
  s += texture(uShadowMap, vec3(p.xy + vec2(texel.x, texel.y), p.z));
  return s * 0.25;
}

// The normal of the surface at this pixel, bent by the normal map when there is one. The map's
// frame comes from how the position and the texture coordinates change across the screen, so it
// needs no tangents in the mesh and follows the coordinates whichever way they run.
vec3 SurfaceNormal() {
  vec3 n = normalize(vNormal);
  if (uHasNormalMap == 0) return n;
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  float det = duv1.x * duv2.y - duv2.x * duv1.y;
  if (det == 0.0) return n;
  vec3 t = (dp1 * duv2.y - dp2 * duv1.y) / det;
  vec3 b = (dp2 * duv1.x - dp1 * duv2.x) / det;
  t -= n * dot(n, t);
  b -= n * dot(n, b);
  if (dot(t, t) == 0.0 || dot(b, b) == 0.0) return n;
  vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
  return normalize(normalize(t) * m.x + normalize(b) * m.y + n * m.z);
}

vec3 Encode(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
  vec4 base = uColor;
  if (uHasTex != 0) base *= texture(uTex, vUv);
  vec3 n = SurfaceNormal();
  vec3 light = uAmbient;
  float sun = max(dot(n, -uSunDir), 0.0);
  if (uShadowLight == -2 && sun > 0.0) sun *= Lit();
  light += uSunColor * sun;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPos[i].xyz - vWorld;
    float d = length(toLight);
    float reach = clamp(1.0 - (d * d) / (uLightPos[i].w * uLightPos[i].w), 0.0, 1.0);
    if (reach <= 0.0) continue;
    vec3 l = toLight / max(d, 1e-5);
    float k = max(dot(n, l), 0.0) * reach * reach;
    if (uLightColor[i].w > 0.5) k *= smoothstep(uLightDir[i].w, uLightCone[i], dot(-l, uLightDir[i].xyz));
    if (k <= 0.0) continue;
    if (uShadowLight == i) k *= Lit();
    light += uLightColor[i].rgb * k;
  }
  vec3 lit = base.rgb * light + uEmission;
  float f = 1.0;
  float d = length(vWorld - uCamPos);
  if (uFogMode == 0) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-5);
  else if (uFogMode == 1) f = exp(-uFogParams.x * d);
  else if (uFogMode == 2) f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
  f = clamp(f, 0.0, 1.0);
  outColor = vec4(Encode(mix(uFogColor, lit, f)), base.a);
}
)";

// Reads the position at location 0, as the mesh shader does, so the same vertex arrays serve the
// shadow pass.
constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// Empty on purpose: the shadow framebuffer has no colour attachment, and depth is written without
// any help from the shader.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Positions arrive in world space, already turned to the camera by DrawParticles. Colours pass
// through as given, without the lighting, fog or sRGB encoding of the mesh shader.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
  // A round spot whose rim fades over its outer fifth, so edges do not flicker as it moves.
  float a = vColor.a * (1.0 - smoothstep(0.8, 1.0, length(vCorner)));
  if (a <= 0.0) discard;
  outColor = vec4(vColor.rgb, a);
}
)";

// Upload describes this layout to GL through sizeof and offsetof; a new field also needs its own
// attribute there and in the shader.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// The sRGB decoding curve, the inverse of Encode in the fragment shader: 0.5 becomes about 0.214.
// Small values take the straight part.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// Alpha is dropped, as it is not a curve-encoded value; Draw carries it over separately.
glm::vec3 Linear(Color c) { return {Linear(c.r), Linear(c.g), Linear(c.b)}; }

// The six planes of a view's volume (normals inward, not normalised).
using Frustum = std::array<glm::vec4, 6>;
// Clip space keeps points with -w <= x, y, z <= w. Each bound is a sum or difference of matrix
// rows: (r3 + r0) · p is w + x, which is negative beyond the left edge.
Frustum PlanesOf(const glm::mat4& m) {
  const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}
// The plane normals are not unit length, so the radius is scaled to match: with a normal of length
// 2 and radius 3, a sphere is rejected below -6. The test is cautious: a sphere near a corner of
// the volume may pass although it lies outside.
bool Touches(const Frustum& planes, glm::vec3 center, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), center) + p.w < -radius * glm::length(glm::vec3(p))) return false;
  return true;
}

// World space to GL eye space: the inverse pose brings a point into the viewer's frame, then z is
// mirrored, so something 5 ahead at z = +5 ends at z = -5. The mirror has to come after the
// inverse, and it also swaps the winding of triangles on screen.
glm::mat4 LightSpace(glm::vec3 position, glm::quat rotation) {
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

}  // namespace

// Needs a current GL context. A failed step leaves its message in error and returns null, which
// destroys the half-built object. Uniform locations are looked up once here and stay valid because
// the programs are not built again.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error) {
  std::unique_ptr<SceneRenderer> self(new SceneRenderer());
  if (!self->program.Build(kVertex, kFragment, error)) return nullptr;
  if (!self->depthProgram.Build(kDepthVertex, kDepthFragment, error)) return nullptr;
  if (!self->particleProgram.Build(kParticleVertex, kParticleFragment, error)) return nullptr;
  const GlProgram& p = self->program;
  self->uModel = p.Uniform("uModel");
  self->uNormalMatrix = p.Uniform("uNormalMatrix");
  self->uViewProj = p.Uniform("uViewProj");
  self->uShadowMatrix = p.Uniform("uShadowMatrix");
  self->uUvTransform = p.Uniform("uUvTransform");
  self->uColor = p.Uniform("uColor");
  self->uEmission = p.Uniform("uEmission");
  self->uTex = p.Uniform("uTex");
  self->uHasTex = p.Uniform("uHasTex");
  self->uNormalMap = p.Uniform("uNormalMap");
  self->uHasNormalMap = p.Uniform("uHasNormalMap");
  self->uSunDir = p.Uniform("uSunDir");
  self->uSunColor = p.Uniform("uSunColor");
  self->uAmbient = p.Uniform("uAmbient");
  self->uCamPos = p.Uniform("uCamPos");
  self->uFogMode = p.Uniform("uFogMode");
  self->uFogParams = p.Uniform("uFogParams");
  self->uFogColor = p.Uniform("uFogColor");
  self->uLightCount = p.Uniform("uLightCount");
  self->uLightPos = p.Uniform("uLightPos");
  self->uLightColor = p.Uniform("uLightColor");
  self->uLightDir = p.Uniform("uLightDir");
  self->uLightCone = p.Uniform("uLightCone");
  self->uShadowLight = p.Uniform("uShadowLight");
  self->uShadowMap = p.Uniform("uShadowMap");
  self->uDepthModel = self->depthProgram.Uniform("uModel");
  self->uDepthViewProj = self->depthProgram.Uniform("uViewProj");
  self->uParticleViewProj = self->particleProgram.Uniform("uViewProj");

  glGenVertexArrays(1, &self->particleVao);
  glGenBuffers(1, &self->particleVbo);
  // The vertex array remembers the attribute layout and the buffer it reads from, so DrawParticles
  // can refill that buffer without describing it again.
  glBindVertexArray(self->particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, self->particleVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpotVertex),
                        reinterpret_cast<void*>(offsetof(SpotVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpotVertex), reinterpret_cast<void*>(offsetof(SpotVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpotVertex), reinterpret_cast<void*>(offsetof(SpotVertex, color)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  glGenTextures(1, &self->shadowMap);
  glBindTexture(GL_TEXTURE_2D, self->shadowMap);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // sampler2DShadow needs a comparing texture: a lookup then returns how far the test passes, not
  // the depth itself. With GL_LEQUAL a point counts as lit when it is no farther from the light
  // than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &self->shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, self->shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, self->shadowMap, 0);
  // There is no colour attachment, so colour drawing and reading are turned off; with the default
  // buffers the framebuffer could be reported as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Unbound before the status is judged, so the failing path does not leave the shadow framebuffer
  // bound either.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map's framebuffer is incomplete";
    return nullptr;
  }
  return self;
}

// The GL context has to be current here, since these names belong to it. The programs and texture
// caches are members and free their own names afterwards.
SceneRenderer::~SceneRenderer() {
  for (auto& [key, gpu] : meshes) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  if (particleVbo) glDeleteBuffers(1, &particleVbo);
  if (particleVao) glDeleteVertexArrays(1, &particleVao);
  if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
  if (shadowMap) glDeleteTextures(1, &shadowMap);
}

// The aspect is width over height and has to be positive; Draw returns before calling this for an
// empty target. DrawShadowMap uses the same function with aspect 1 for a spot light.
glm::mat4 SceneRenderer::ViewProjection(const RenderView& view, float aspect) {
  // The engine's camera looks along +z in a left-handed world; GL's eye space looks along -z, so
  // the view mirrors z. The picture is the same: x right, y up.
  const float nearClip = std::max(view.nearClip, 1e-4f);
  // Far is kept beyond near, as the projection divides by their difference: near 0.3 with far 0.3
  // gives 0.3003.
  const float farClip = std::max(view.farClip, nearClip * 1.001f);
  // The angle stays below 180 degrees, where the tangent of its half has no finite value, and
  // above 0, where the scale would divide by zero.
  const glm::mat4 projection =
      glm::perspectiveRH_NO(glm::radians(std::clamp(view.fieldOfView, 1e-3f, 179.0f)), aspect, nearClip, farClip);
  return projection * LightSpace(view.position, view.rotation);
}

void SceneRenderer::Clear(const RenderView& view, int width, int height) {
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so depth writes have to be on or the old depth would survive.
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    // The sky is one flat colour: that of the skybox material when there is one, else the sky
    // colour of the render settings.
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
    // Keeps the picture of the cameras before it and forgets their depth, so this view draws over
    // them.
    case ViewClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ViewClear::Nothing: break;
  }
}

// Returns the mesh's copy on the graphics card, making or refilling it when needed, or null for a
// missing or empty mesh. Draw keeps the returned pointers in its items while later calls add
// entries, so the container of meshes must not move its elements on insertion.
SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->TriangleCount() == 0) return nullptr;
  GpuMesh& gpu = meshes[mesh.get()];
  // The weak reference tells a new mesh at a reused address from the one that was copied. In that
  // case the entry's vertex array and buffer are kept and refilled.
  if (gpu.vao && gpu.mesh.lock() == mesh && gpu.sourceVertices == mesh->vertices.size() &&
      gpu.sourceIndices == mesh->indices.size() && gpu.sourceNormals == mesh->normals.size() &&
      gpu.sourceUv == mesh->uv.size())
    return &gpu;
  // A mesh's own normals and texture coordinates when it has one per vertex, else the face's.
  const bool smooth = !mesh->normals.empty() && mesh->normals.size() == mesh->vertices.size();
  const bool mapped = !mesh->uv.empty() && mesh->uv.size() == mesh->vertices.size();
  std::vector<Vertex> vertices;
  vertices.reserve(mesh->TriangleCount() * 3);
  // Starting from opposite infinities lets the first vertex set both bounds.
  glm::vec3 low(INFINITY), high(-INFINITY);
  // A leftover of one or two indices is ignored: 7 indices give the triangles at 0 and 3.
  for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
    const uint32_t ia = mesh->indices[t], ib = mesh->indices[t + 1], ic = mesh->indices[t + 2];
    // A triangle that names a vertex past the end is left out whole, so the reads below stay
    // inside the array.
    if (ia >= mesh->vertices.size() || ib >= mesh->vertices.size() || ic >= mesh->vertices.size()) continue;
    const glm::vec3 a = mesh->vertices[ia], b = mesh->vertices[ib], c = mesh->vertices[ic];
    glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // The cross product's length is twice the triangle's area; with no area there is no direction
    // to normalise, and nothing to see.
    if (length <= 0.0f) continue;
    n /= length;
    // Texture coordinates in metres along the two axes across the face's main axis.
    const glm::vec3 m = glm::abs(n);
    const int axis = m.x >= m.y && m.x >= m.z ? 0 : (m.y >= m.z ? 1 : 2);
    // The two axes left over by the main one: a floor (y) takes x and z, a wall facing x takes z
    // and y, a wall facing z takes x and y. On a tie x wins over y, and y over z.
    const int u = axis == 0 ? 2 : 0, v = axis == 1 ? 2 : 1;
    // Each corner is written out separately and no index buffer is used, so neighbouring faces can
    // have different normals at a shared position.
    for (const uint32_t i : {ia, ib, ic}) {
      const glm::vec3& p = mesh->vertices[i];
      vertices.push_back({p, smooth ? mesh->normals[i] : n, mapped ? mesh->uv[i] : glm::vec2(p[u], p[v])});
      low = glm::min(low, p);
      high = glm::max(high, p);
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
  // These are the sizes of the source arrays, not of what was kept, so a mesh with skipped
  // triangles still matches next time and is not uploaded again.
  gpu.sourceVertices = mesh->vertices.size();
  gpu.sourceIndices = mesh->indices.size();
  gpu.sourceNormals = mesh->normals.size();
  gpu.sourceUv = mesh->uv.size();
  // The bounding sphere is drawn around the bounding box: a box of 2 x 2 x 1 has a diagonal of 3,
  // so the radius is 1.5. With no vertices the bounds are still infinite, hence the zeros.
  gpu.center = vertices.empty() ? glm::vec3(0.0f) : (low + high) * 0.5f;
  gpu.radius = vertices.empty() ? 0.0f : glm::length(high - low) * 0.5f;
  return &gpu;
}

// Draw calls this before it gathers items, so no pointer taken in the same draw can refer to an
// erased entry.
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
  normalMaps.Collect();
}

// Fills lights with the point and spot lights that matter to this view, at most MaxLights of them,
// and sun with the brightest directional light. Both hold plain pointers to registered lights and
// are chosen afresh for each view.
void SceneRenderer::ChooseLights(const RenderView& view, const glm::mat4& viewProj) {
  lights.clear();
  sun = nullptr;
  float brightest = -1.0f;
  const Frustum planes = PlanesOf(viewProj);
  for (const Light* light : RenderRegistry::Current().Lights()) {
    const Color c = light->Color();
    const float brightness = (c.r + c.g + c.b) * light->Intensity();
    if (light->Type() == LightType::Directional) {
      // Starting from -1 lets a directional light of zero brightness be chosen when there is no
      // better one; on a tie the first one stays.
      if (brightness > brightest) {
        brightest = brightness;
        sun = light;
      }
      continue;
    }
    // The shader divides by the square of the range, so a light without a range must not get
    // through.
    if (brightness <= 0.0f || light->Range() <= 0.0f) continue;
    // A light whose reach lies outside the view lights nothing seen.
    const glm::vec3 position = light->transform().Position();
    if (!Touches(planes, position, light->Range())) continue;
    // The distance is measured to the edge of the light's reach: a light 12 away with range 5
    // counts as 7, and one whose reach holds the camera counts as 0.
    lights.push_back({light, std::max(0.0f, glm::length(position - view.position) - light->Range())});
  }
  // Nearest first, so the cut below drops the farthest. At equal distance the more intense light
  // wins, and full ties keep the registry's order.
  std::stable_sort(lights.begin(), lights.end(), [](const ChosenLight& a, const ChosenLight& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.light->Intensity() > b.light->Intensity();
  });
  if (lights.size() > static_cast<size_t>(MaxLights)) lights.resize(MaxLights);
}

// Returns false without touching GL state when nothing casts, which leaves uShadowLight at the -1
// that Draw set. Otherwise it renders the opaque items' depth as the light sees them, hands back
// the light's matrix and leaves the main program in use. The viewport stays at the map's size, so
// the caller has to set its own again.
bool SceneRenderer::DrawShadowMap(const RenderView& view, glm::mat4& shadowMatrix) {
  // The caster: the nearest chosen spot light with shadows, else a shadowed directional light.
  int index = -1;
  for (size_t i = 0; i < lights.size(); ++i)
    if (lights[i].light->Type() == LightType::Spot && lights[i].light->Shadows() != LightShadows::None) {
      index = static_cast<int>(i);
      break;
    }
  glm::mat4 lightViewProj;
  if (index >= 0) {
    const Light& light = *lights[static_cast<size_t>(index)].light;
    RenderView from;
    from.position = light.transform().Position();
    from.rotation = light.transform().Rotation();
    from.fieldOfView = light.SpotAngle();
    // Near grows with the range to save depth precision: range 20 gives 0.1, while range 5 would
    // give 0.025 and is held at 0.05.
    from.nearClip = std::max(0.05f, light.Range() * 0.005f);
    from.farClip = light.Range();
    lightViewProj = ViewProjection(from, 1.0f);
  } else if (sun && sun->Shadows() != LightShadows::None && sun->Intensity() > 0.0f) {
    // A box of 40 m around the view's first 20 m, seen along the light.
    const glm::vec3 forward = view.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 center = view.position + forward * 10.0f;
    const glm::vec3 dir = glm::normalize(sun->transform().Forward());
    const glm::mat4 projection = glm::orthoRH_NO(-20.0f, 20.0f, -20.0f, 20.0f, 0.1f, 100.0f);
    // The viewpoint lies 50 m back from the centre, so the depth range of 0.1 to 100 covers about
    // 50 m on either side of it.
    lightViewProj = projection * LightSpace(center - dir * 50.0f, sun->transform().Rotation());
    index = -2;
  } else {
    return false;
  }

  // The frame may be going into a framebuffer other than 0, so the caller's binding is remembered
  // and put back.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, ShadowMapSize, ShadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depthProgram.Id());
  glUniformMatrix4fv(uDepthViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The far sides of closed meshes cast: the lit sides never compare against themselves.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth a little away from the light, more on steep faces, which keeps
  // rounding from striping lit surfaces with shadow.
  glPolygonOffset(1.5f, 2.0f);
  // Culled against the light's volume, not the camera's, since an item behind the camera can still
  // throw a shadow into view. Translucent items are not in this list and cast none.
  const Frustum planes = PlanesOf(lightViewProj);
  for (const Item& item : opaque) {
    if (!Touches(planes, item.center, item.radius)) continue;
    glUniformMatrix4fv(uDepthModel, 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(item.mesh->vao);
    glDrawArrays(GL_TRIANGLES, 0, item.mesh->vertexCount);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  shadowMatrix = lightViewProj;
  // glUniform writes to the program in use, and uShadowLight belongs to the main one, so the
  // switch has to come first.
  glUseProgram(program.Id());
  glUniform1i(uShadowLight, index);
  return true;
}

// Gathers the visible particles of all systems into one list, sorts it and draws it with a single
// call. It runs last, as particles blend over what is already there, and it leaves blending on and
// depth writes off for Draw to reset.
void SceneRenderer::DrawParticles(const RenderView& view, const glm::mat4& viewProj) {
  spots.clear();
  const Frustum planes = PlanesOf(viewProj);
  for (const ParticleSystem* system : RenderRegistry::Current().ParticleSystems()) {
    const int layer = system->gameObject().Layer();
    if (layer < 0 || layer > 31 || !(view.cullingMask & (1u << layer))) continue;
    for (const ParticleSystem::Particle& p : system->Particles()) {
      // Written as a negated comparison so that a size or alpha that is not a number is skipped
      // too.
      if (!(p.size > 0.0f) || !(p.color.a > 0.0f)) continue;
      // The square's corners lie within half its diagonal of its centre.
      if (!Touches(planes, p.position, p.size * 0.7072f)) continue;
      spots.push_back({p.position, glm::vec4(p.color.r, p.color.g, p.color.b, p.color.a), p.size,
                       glm::length(p.position - view.position)});
    }
  }
  particlesDrawn = static_cast<int>(spots.size());
  if (spots.empty()) return;
  // Farthest first, because blending gives the right result when nearer particles are laid over
  // farther ones.
  std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.distance > b.distance; });

  // Squares facing the camera: spanned by its right and up axes.
  const glm::vec3 right = view.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 up = view.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  static constexpr std::array<glm::vec2, 6> corners{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                                    glm::vec2(-1, -1), glm::vec2(1, 1),  glm::vec2(-1, 1)};
  spotVertices.clear();
  spotVertices.reserve(spots.size() * corners.size());
  for (const Spot& spot : spots) {
    const float half = spot.size * 0.5f;
    for (const glm::vec2& c : corners)
      spotVertices.push_back({spot.position + (right * c.x + up * c.y) * half, c, spot.color});
  }

  glUseProgram(particleProgram.Id());
  glUniformMatrix4fv(uParticleViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spotVertices.size() * sizeof(SpotVertex)),
               spotVertices.data(), GL_STREAM_DRAW);
  // The corners run counter-clockwise on screen, while Draw counts clockwise faces as front, so
  // culling would remove the squares.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are hidden by nearer solid surfaces but write no depth themselves, so their faded
  // rims do not cut holes into one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spotVertices.size()));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::Draw(const RenderView& view, int width, int height) {
  drawn = 0;
  particlesDrawn = 0;
  shadowed = false;
  Clear(view, width, height);
  // Comes after Clear, so the target is cleared even without a runtime; a height of 0 would
  // otherwise divide by zero below.
  if (width < 1 || height < 1 || !Runtime::HasCurrent()) return;
  if (++frames % 120 == 0) CollectMeshes();

  const glm::mat4 viewProj = ViewProjection(view, static_cast<float>(width) / static_cast<float>(height));
  const Frustum planes = PlanesOf(viewProj);
  ChooseLights(view, viewProj);

  opaque.clear();
  translucent.clear();
  // Opaque meshes out of view still cast shadows into it: they are kept for the shadow pass.
  for (MeshRenderer* renderer : RenderRegistry::Current().Renderers()) {
    const GameObject& object = renderer->gameObject();
    const int layer = object.Layer();
    // The range is checked before the shift, as shifting a 32-bit value by 32 or more is
    // undefined. Layer 3 tests the mask's bit of value 8.
    if (layer < 0 || layer > 31 || !(view.cullingMask & (1u << layer))) continue;
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter) continue;
    const GpuMesh* gpu = Upload(filter->GetMesh());
    if (!gpu) continue;
    const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
    // The columns' lengths are the scales along the three axes. The largest is used so that the
    // sphere still encloses the mesh: scales of 1, 2 and 3 multiply the radius by 3.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 center(model * glm::vec4(gpu->center, 1.0f));
    const float radius = gpu->radius * scale;
    const std::shared_ptr<Material> material = renderer->SharedMaterial();
    glm::vec4 color(1.0f, 0.0f, 1.0f, 1.0f);  // a missing material shows as magenta, as it should be noticed
    glm::vec4 uvTransform(1.0f, 1.0f, 0.0f, 0.0f);
    glm::vec3 emission(0.0f);
    unsigned texture = 0, normalMap = 0;
    if (material) {
      const Color c = material->Color();
      color = glm::vec4(Linear(c), c.a);
      texture = textures.Get(material->MainTexture());
      normalMap = normalMaps.Get(material->NormalMap());
      uvTransform = glm::vec4(material->MainTextureScale(), material->MainTextureOffset());
      emission = Linear(material->EmissionColor());
    }
    const float distance = glm::length(glm::vec3(model[3]) - view.position);
    // The material colour's alpha decides the list. A texture's alpha has no say, so with a colour
    // alpha of 1 the item is drawn without blending.
    if (color.a < 1.0f) {
      // Translucent items cast no shadow, so those out of view can be dropped at once; this is why
      // drawItems is later told not to cull them.
      if (Touches(planes, center, radius))
        translucent.push_back({gpu, model, color, emission, uvTransform, texture, normalMap, distance, center, radius});
    } else {
      opaque.push_back({gpu, model, color, emission, uvTransform, texture, normalMap, distance, center, radius});
    }
  }
  // Sorted by the distance to each object's origin, farthest first, as blending requires.
  std::sort(translucent.begin(), translucent.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  glUseProgram(program.Id());
  glm::mat4 shadowMatrix(0.0f);
  // Set before the shadow pass, which replaces it when it finds a caster; without this the
  // previous view's caster would stay in force.
  glUniform1i(uShadowLight, -1);
  shadowed = DrawShadowMap(view, shadowMatrix);
  glViewport(0, 0, width, height);
  glUniformMatrix4fv(uShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));

  // Without a directional light the shader still normalises nothing and divides by nothing: it
  // gets a unit direction and a black colour that adds no light.
  glm::vec3 sunDir(0.0f, -1.0f, 0.0f), sunColor(0.0f);
  if (sun) {
    sunDir = glm::normalize(sun->transform().Forward());
    sunColor = Linear(sun->Color()) * sun->Intensity();
  }
  glUniform3fv(uSunDir, 1, glm::value_ptr(sunDir));
  glUniform3fv(uSunColor, 1, glm::value_ptr(sunColor));
  std::array<glm::vec4, MaxLights> position{}, lightColor{}, direction{};
  std::array<float, MaxLights> cone{};
  // ChooseLights has cut the list to MaxLights, so the index stays within the arrays; slots past
  // the count remain zero and the shader does not read them.
  for (size_t i = 0; i < lights.size(); ++i) {
    const Light& light = *lights[i].light;
    const bool spot = light.Type() == LightType::Spot;
    position[i] = glm::vec4(light.transform().Position(), light.Range());
    lightColor[i] = glm::vec4(Linear(light.Color()) * light.Intensity(), spot ? 1.0f : 0.0f);
    const float half = glm::radians(light.SpotAngle() * 0.5f);
    direction[i] = glm::vec4(glm::normalize(light.transform().Forward()), std::cos(half));
    // Full strength reaches out to 80 % of the half angle: a 60 degree spot has its rim at 30
    // degrees (cosine 0.866) and its full core within 24 (0.914). The core's cosine is the larger
    // one, the order smoothstep needs.
    cone[i] = std::cos(half * 0.8f);
  }
  const int count = static_cast<int>(lights.size());
  glUniform1i(uLightCount, count);
  glUniform4fv(uLightPos, MaxLights, glm::value_ptr(position[0]));
  glUniform4fv(uLightColor, MaxLights, glm::value_ptr(lightColor[0]));
  glUniform4fv(uLightDir, MaxLights, glm::value_ptr(direction[0]));
  glUniform1fv(uLightCone, MaxLights, cone.data());

  const glm::vec3 ambient = Linear(RenderSettings::AmbientLight());
  glUniform3fv(uAmbient, 1, glm::value_ptr(ambient));
  glUniform3fv(uCamPos, 1, glm::value_ptr(view.position));
  // The shader tests for 0, 1 and 2, so the numeric values of the setting's enum have to agree
  // with it; -1 matches none of them and leaves the colour unfogged.
  const int fogMode = !RenderSettings::Fog() ? -1 : static_cast<int>(RenderSettings::FogMode());
  glUniform1i(uFogMode, fogMode);
  glUniform3f(uFogParams, RenderSettings::FogDensity(), RenderSettings::FogStartDistance(),
              RenderSettings::FogEndDistance());
  const glm::vec3 fogColor = Linear(RenderSettings::FogColor());
  glUniform3fv(uFogColor, 1, glm::value_ptr(fogColor));
  // Each sampler gets its own unit. GL rejects a draw in which samplers of different types share
  // one, as the shadow map's would with the others at the default 0.
  glUniform1i(uTex, 0);
  glUniform1i(uShadowMap, 1);
  glUniform1i(uNormalMap, 2);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Outward faces (their normal by the right-hand rule) look clockwise from a left-handed camera.
  glFrontFace(GL_CW);
  auto drawItems = [&](const std::vector<Item>& items, bool cull) {
    for (const Item& item : items) {
      if (cull && !Touches(planes, item.center, item.radius)) continue;
      // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
      // stretching x by 2 shrinks a normal's x by half.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item.model));
      glUniformMatrix3fv(uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      glUniform4fv(uColor, 1, glm::value_ptr(item.color));
      glUniform3fv(uEmission, 1, glm::value_ptr(item.emission));
      glUniform4fv(uUvTransform, 1, glm::value_ptr(item.uvTransform));
      // Texture name 0 means there is none, and the flag then makes the shader use the plain
      // colour.
      glUniform1i(uHasTex, item.texture != 0);
      glUniform1i(uHasNormalMap, item.normalMap != 0);
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, item.normalMap);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, item.texture);
      glBindVertexArray(item.mesh->vao);
      glDrawArrays(GL_TRIANGLES, 0, item.mesh->vertexCount);
      ++drawn;
    }
  };
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Culled here and not while gathering, because the shadow pass needed the whole list. Drawn
  // first, with depth writes on, so that what follows is hidden behind solid surfaces.
  drawItems(opaque, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Translucent items still test against the opaque depth but leave none of their own, so one does
  // not block another behind it.
  glDepthMask(GL_FALSE);
  drawItems(translucent, false);
  DrawParticles(view, viewProj);
  // Depth writes go back on because the clear at the start of the next frame in
  // FrameRenderer::Draw does not set them and would leave old depth in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  // The shadow map is released so that it is not bound for sampling when the next view renders
  // into it. Unit 0 is made active last, since later texture calls act on the active unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace Engine
