/*
 * Turns a triangle mesh into the static triangle shape Bullet collides with, and answers
 * nearest-point questions on its surface. The mesh is the collider's own or else the one on its
 * object's MeshFilter. CreateShape copies it into flat arrays and keeps them for later shapes, so
 * a change of scale alone needs no new copy; a new mesh or a Validate call raises the rebake flag
 * that forces one. ClosestPoint skips those arrays and reads the source mesh directly, in world
 * space.
 */
#include "platform/physics/MeshCollider.h"

#include <limits>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Engine {

using namespace PhysicsInternal;

// The mesh copied into the layout Bullet reads; Bullet keeps pointers into these arrays.
struct MeshCollider::Baked {
  // Three floats per vertex and three ints per triangle, with no padding. Neither array may grow
  // or be freed while a shape made from `array` exists, as that would leave Bullet with dangling
  // pointers.
  std::vector<float> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

namespace {
// Ericson, Real-Time Collision Detection 5.1.5.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  // The dot products place p against the triangle's corners, then its edges, then its face; the
  // first region that matches gives the answer.
  const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const glm::vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // Nearest to edge ab: d1 and -d3 are the distances along it from each end, scaled alike. With
  // a=(0,0,0), b=(1,0,0), c=(0,1,0) and p=(0.5,-1,0), d1=0.5 and d3=-0.5, giving (0.5,0,0).
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  const glm::vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Over the face, va, vb and vc are the unscaled weights of a, b and c. In the same triangle
  // p=(0.25,0.25,1) gives 0.5, 0.25 and 0.25, so the result is (0.25,0.25,0).
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}
}  // namespace

MeshCollider::MeshCollider() { isConcave = true; }
// Defined here because destroying the unique_ptr needs the complete Baked, which the header only
// declares.
MeshCollider::~MeshCollider() = default;

// A null value hands the choice back to the MeshFilter. The flag is raised before ShapeChanged so
// that a shape built from there on uses the new mesh.
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> value) {
  mesh = std::move(value);
  rebake = true;
  ShapeChanged();
}

const Mesh* MeshCollider::SourceMesh() const {
  if (mesh) return mesh.get();
  if (auto* filter = GetComponent<MeshFilter>()) return filter->mesh.get();
  return nullptr;
}

void MeshCollider::Validate() {
  // A new enable bakes the mesh again: the MeshFilter may hold another one by now.
  rebake = true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(glm::vec3 scale) {
  // The world has dropped the previous shape, the only reader of the baked arrays, by now.
  if (!baked || rebake) {
    // Cleared even if the bake fails below: `baked` is then null, and that alone makes the next
    // call try again.
    rebake = false;
    baked.reset();
    const Mesh* source = SourceMesh();
    if (!source || source->TriangleCount() == 0) {
      Debug::LogWarning(fmt::format("{}: MeshCollider has no mesh (neither its own nor a MeshFilter's); it collides with nothing", Name()));
      return nullptr;
    }
    auto fresh = std::make_unique<Baked>();
    fresh->vertices.reserve(source->vertices.size() * 3);
    for (const glm::vec3& v : source->vertices) fresh->vertices.insert(fresh->vertices.end(), {v.x, v.y, v.z});
    size_t skipped = 0;
    const size_t count = source->vertices.size();
    // Testing t + 2 drops an incomplete last triangle and cannot underflow on an empty list: 7
    // indices give two triangles.
    for (size_t t = 0; t + 2 < source->indices.size(); t += 3) {
      const uint32_t i0 = source->indices[t], i1 = source->indices[t + 1], i2 = source->indices[t + 2];
      if (i0 >= count || i1 >= count || i2 >= count) {
        ++skipped;
        continue;
      }
      // The vertices are copied whole, so the indices of the kept triangles stay right without
      // renumbering.
      fresh->indices.insert(fresh->indices.end(), {static_cast<int>(i0), static_cast<int>(i1), static_cast<int>(i2)});
    }
    if (skipped > 0)
      Debug::LogWarning(fmt::format("{}: MeshCollider 'mesh' has {} triangles with indices out of range; they are skipped",
                                    Name(), skipped));
    if (fresh->indices.empty()) {
      Debug::LogWarning(fmt::format("{}: MeshCollider has no usable triangles; it collides with nothing", Name()));
      return nullptr;
    }
    // The addresses are taken only once both arrays are full, as a later insert could move them.
    // Moving `fresh` into `baked` passes on the pointer alone, so they stay valid.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(fresh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(fresh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(count);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(fresh->vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    fresh->array.addIndexedMesh(part, PHY_INTEGER);
    baked = std::move(fresh);
  }
  const bool unscaled = SameScale(scale, glm::vec3(1.0f));
  // Scaling rebuilds the tree, so build it only once: at the end when a scale applies.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(&baked->array, true, unscaled);
  if (!unscaled) shape->setLocalScaling(ToBt(scale));
  return shape;
}

glm::vec3 MeshCollider::ClosestPoint(glm::vec3 position) const {
  const Mesh* source = SourceMesh();
  if (!source) return position;
  // Distances are compared in world space because a non-uniform scale would change which triangle
  // is nearest.
  const glm::mat4 toWorld = transform().LocalToWorldMatrix();
  const size_t count = source->vertices.size();
  // Stays the query point if no triangle is usable.
  glm::vec3 best = position;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t t = 0; t + 2 < source->indices.size(); t += 3) {
    const uint32_t i0 = source->indices[t], i1 = source->indices[t + 1], i2 = source->indices[t + 2];
    if (i0 >= count || i1 >= count || i2 >= count) continue;
    const glm::vec3 a = glm::vec3(toWorld * glm::vec4(source->vertices[i0], 1.0f));
    const glm::vec3 b = glm::vec3(toWorld * glm::vec4(source->vertices[i1], 1.0f));
    const glm::vec3 c = glm::vec3(toWorld * glm::vec4(source->vertices[i2], 1.0f));
    const glm::vec3 q = ClosestOnTriangle(position, a, b, c);
    // Squared distance is enough for ranking and saves a root; on a tie the earlier triangle
    // stays.
    const float d = glm::dot(q - position, q - position);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) { t.Base<Collider>().Field("mesh", &MeshCollider::mesh); }

BRASK_REGISTER_COMPONENT(MeshCollider);

}  // namespace Engine
