#pragma once
// Meshes in level data: {"box": [sx, sy, sz], "center"?: [x, y, z]}, {"plane": [sx, sz],
// "center"?: [x, y, z]} or {"vertices": [[x, y, z]...], "indices": [i...]} (three per triangle).
#include <memory>

#include <nlohmann/json.hpp>

namespace Engine {

class Mesh;
class ReadContext;

namespace detail {
// Null (reported once) when the value is not a usable mesh.
std::shared_ptr<Mesh> MeshFromJson(const nlohmann::json& json, ReadContext& context);
nlohmann::json MeshToJson(const Mesh& mesh);
}  // namespace detail

}  // namespace Engine
