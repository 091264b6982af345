/*
 * Turns a level-data object into a mesh and a mesh back into level data. Reading settles the
 * optional center first, then takes the first shape key it finds, in the order box, plane,
 * vertices with indices. A failure warns through the ReadContext and yields null, so no half-read
 * mesh gets out. Writing uses the vertex form, which the reader accepts again.
 */
#include "platform/reflection/MeshJson.h"

#include <fmt/format.h>

#include "platform/reflection/FieldCodec.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine::detail {

std::shared_ptr<Mesh> MeshFromJson(const nlohmann::json& json, ReadContext& context) {
  constexpr std::string_view what = "a mesh {\"box\"}, {\"plane\"}, {\"vertices\", \"indices\"} or a mesh file path";
  if (!json.is_object()) {
    context.Warn(Expected(what, json));
    return nullptr;
  }
  glm::vec3 center(0.0f);
  // Read before the shape is known, so an unusable center refuses a mesh of explicit vertices too,
  // although that form takes no offset from it.
  if (auto it = json.find("center"); it != json.end() && !FieldCodec<glm::vec3>::Read(*it, center, context))
    return nullptr;
  if (auto it = json.find("box"); it != json.end()) {
    glm::vec3 size;
    if (!FieldCodec<glm::vec3>::Read(*it, size, context)) return nullptr;
    return Mesh::Box(size, center);
  }
  if (auto it = json.find("plane"); it != json.end()) {
    glm::vec2 size;
    if (!FieldCodec<glm::vec2>::Read(*it, size, context)) return nullptr;
    return Mesh::Plane(size, center);
  }
  auto vertices = json.find("vertices");
  auto indices = json.find("indices");
  if (vertices == json.end() || indices == json.end()) {
    context.Warn(Expected(what, json));
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>();
  if (!FieldCodec<std::vector<glm::vec3>>::Read(*vertices, mesh->vertices, context)) return nullptr;
  // The vector codec leaves out a bad element and still succeeds. With one of four vertices gone,
  // the later ones would shift down and the indices would name the wrong points, so a differing
  // count refuses the mesh.
  if (mesh->vertices.size() != vertices->size()) return nullptr;  // an element was reported
  // An empty array passes, as 0 % 3 is 0, and gives a mesh without triangles.
  if (!indices->is_array() || indices->size() % 3 != 0) {
    context.Warn(Expected("mesh indices: an array of three indices per triangle", *indices));
    return nullptr;
  }
  mesh->indices.reserve(indices->size());
  for (const auto& index : *indices) {
    // With 4 vertices the indices 0 to 3 pass and 4 is refused; negative and fractional numbers
    // fail the unsigned test. The range is checked at 64 bits, before the value is narrowed to 32.
    if (!index.is_number_unsigned() || index.get<uint64_t>() >= mesh->vertices.size()) {
      context.Warn(fmt::format("mesh index {} does not name one of the {} vertices", index.dump(),
                               mesh->vertices.size()));
      return nullptr;
    }
    mesh->indices.push_back(index.get<uint32_t>());
  }
  return mesh;
}

nlohmann::json MeshToJson(const Mesh& mesh) {
  nlohmann::json vertices = nlohmann::json::array();
  for (const auto& v : mesh.vertices) vertices.push_back({v.x, v.y, v.z});
  return {{"vertices", std::move(vertices)}, {"indices", mesh.indices}};
}

}  // namespace Engine::detail
