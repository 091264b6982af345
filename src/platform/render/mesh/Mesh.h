#pragma once
// Triangle geometry of the level: what mesh colliders collide with and what the navigation mesh
// is baked from. Triangles wind counter-clockwise seen from the side their normal points to.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace Engine {

class Mesh : public Object {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  // Per-vertex shading data, each either empty or as long as `vertices`. Empty normals are
  // derived from the faces and empty uv from the faces' extent in metres; a mesh read from a
  // model file carries its own.
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;

  size_t TriangleCount() const { return indices.size() / 3; }
  // An axis-aligned box of `size` centred on `center`, outward normals.
  static std::shared_ptr<Mesh> Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
  // A horizontal quad of `size` (x, z) at height `center.y`, facing up.
  static std::shared_ptr<Mesh> Plane(glm::vec2 size, glm::vec3 center = glm::vec3(0.0f));
};

}  // namespace Engine
