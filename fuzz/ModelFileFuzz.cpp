// Feeds arbitrary bytes to the glTF model reader, as a binary file when they start as one and as
// text otherwise, with a file reader that refuses every file. A refusal must be a LevelDataError;
// whatever it accepts must be a model the renderer can draw as it is: every index names a vertex,
// normals and texture coordinates are one per vertex or none, and every node names a mesh it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/models/GltfReader.h"
#include "platform/render/mesh/Mesh.h"

namespace {

void CheckNode(const Engine::GltfNode& node, const Engine::GltfModel& model) {
  if (node.mesh >= static_cast<int>(model.meshes.size())) std::abort();
  for (const Engine::GltfNode& child : node.children) CheckNode(child, model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Engine::GltfFileReader refuse = [](const std::string& relative) -> std::string {
    throw Engine::LevelDataError(relative + ": no files here");
  };
  Engine::GltfModel model;
  try {
    model = Engine::ReadGltf(bytes, bytes.substr(0, 4) == "glTF", "fuzz.gltf", refuse);
  } catch (const Engine::LevelDataError&) {
    return 0;
  }
  for (const auto& primitives : model.meshes)
    for (const Engine::GltfPrimitive& p : primitives) {
      const Engine::Mesh& mesh = *p.mesh;
      if (mesh.indices.size() % 3 != 0) std::abort();
      for (uint32_t index : mesh.indices)
        if (index >= mesh.vertices.size()) std::abort();
      if (!mesh.normals.empty() && mesh.normals.size() != mesh.vertices.size()) std::abort();
      if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size()) std::abort();
      if (p.material >= static_cast<int>(model.materials.size())) std::abort();
    }
  for (const Engine::GltfNode& root : model.roots) CheckNode(root, model);
  return 0;
}
