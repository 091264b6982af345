/*
 * Builds ready-made triangle meshes: corner positions go into `vertices`, then index triples form
 * the triangles. Normals and uv stay empty.
 */
#include "platform/render/mesh/Mesh.h"

namespace Engine {

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size, glm::vec3 center) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  // Each bit of i picks a side: bit 0 for x, 1 for y, 2 for z. Corner 5 (binary 101) is +x, -y,
  // +z; the face table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back(center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Each face as two triangles, counter-clockwise seen from outside.
  const uint32_t faces[6][4] = {
      {0, 4, 6, 2},  // -x
      {1, 3, 7, 5},  // +x
      {0, 1, 5, 4},  // -y
      {2, 6, 7, 3},  // +y
      {0, 2, 3, 1},  // -z
      {4, 5, 7, 6},  // +z
  };
  // Splits each quad along its f[0]-f[2] diagonal, keeping the winding.
  for (const auto& f : faces) {
    mesh->indices.insert(mesh->indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size, glm::vec3 center) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec2 h = size * 0.5f;
  mesh->vertices = {center + glm::vec3(-h.x, 0, -h.y), center + glm::vec3(h.x, 0, -h.y),
                    center + glm::vec3(h.x, 0, h.y), center + glm::vec3(-h.x, 0, h.y)};
  // The order 0, 2, 1 makes the cross product point to +y; 0, 1, 2 would face down.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

}  // namespace Engine
