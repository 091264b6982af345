/*
 * Loads a glTF file and re-expresses it as object JSON wrapped in a Prefab, so that a model is
 * built through the same route as a template file. LoadModelTemplate reads and parses the file,
 * registers its meshes and materials with the level under generated keys, then has Writer turn the
 * node tree into JSON. The two halves meet only through those key strings, so the formats used
 * when registering and in Writer must change together.
 */
#include "platform/level/models/ModelTemplate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/level/LevelContext.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/models/GltfReader.h"
#include "platform/level/templates/Prefab.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/textures/Texture2D.h"

namespace Engine {
namespace {

// Lower-cases the extension, dot included, so "Lamp.GLB" gives ".glb". The lambda takes unsigned
// char because std::tolower is undefined for negative char values.
std::string Extension(std::string_view path) {
  std::string extension = std::filesystem::path(std::string(path)).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

nlohmann::json Vector(glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Holds references to the caller's model and key, so it must not outlive the LoadModelTemplate
// call that makes it.
struct Writer {
  const GltfModel& model;
  const std::string& key;

  // A negative index means the primitive names no material and gets the shared default. For key
  // "models/Lamp.glb", -1 gives "models/Lamp.glb#material" and 2 gives
  // "models/Lamp.glb#material2".
  std::string MaterialKey(int material) const {
    return material < 0 ? key + "#material" : fmt::format("{}#material{}", key, material);
  }
  nlohmann::json Components(int mesh, size_t primitive) const {
    const GltfPrimitive& p = model.meshes[static_cast<size_t>(mesh)][primitive];
    return nlohmann::json::array(
        {{{"type", "MeshFilter"}, {"mesh", fmt::format("{}#{}.{}", key, mesh, primitive)}},
         {{"type", "MeshRenderer"}, {"sharedMaterials", nlohmann::json::array({MaterialKey(p.material)})}}});
  }
  nlohmann::json Node(const GltfNode& node) const {
    // Written in x, y, z, w order, whatever order the quaternion type's constructor takes.
    const glm::quat& r = node.rotation;
    nlohmann::json object = {{"name", node.name},
                             {"position", Vector(node.position)},
                             {"rotation", nlohmann::json::array({r.x, r.y, r.z, r.w})},
                             {"scale", Vector(node.scale)}};
    nlohmann::json children = nlohmann::json::array();
    if (node.mesh >= 0) {
      const size_t primitives = model.meshes[static_cast<size_t>(node.mesh)].size();
      // A lone primitive sits on the node's own object. With two, a node "Lamp" gets no components
      // itself but children "Lamp 0" and "Lamp 1", placed ahead of its real child nodes. An empty
      // mesh adds nothing.
      if (primitives == 1) {
        object["components"] = Components(node.mesh, 0);
      } else {
        for (size_t p = 0; p < primitives; ++p)
          children.push_back({{"name", fmt::format("{} {}", node.name, p)}, {"components", Components(node.mesh, p)}});
      }
    }
    for (const GltfNode& child : node.children) children.push_back(Node(child));
    if (!children.empty()) object["children"] = std::move(children);
    return object;
  }
};

}  // namespace

bool IsModelFile(std::string_view path) {
  const std::string extension = Extension(path);
  return extension == ".gltf" || extension == ".glb";
}

std::shared_ptr<Prefab> LoadModelTemplate(LevelContext& level, const std::string& key, std::string& error) {
  GltfModel model;
  try {
    const LevelContext::Located located = level.Locate(key);
    const std::string bytes = ReadLevelFile(located.file, key, located.root);
    const std::string folder = std::filesystem::path(key).parent_path().generic_string();
    // Resolves a name found inside the model against the model's folder: "lamp.bin" in
    // "models/Lamp.glb" becomes "models/lamp.bin". An empty normalised path means it was refused,
    // and the throw ends in the catch below like any other load failure.
    const GltfFileReader read = [&](const std::string& relative) {
      std::string problem;
      const std::string file = LevelContext::NormalizePath(folder.empty() ? relative : folder + "/" + relative, problem);
      if (file.empty()) throw LevelDataError(fmt::format("'{}': {}", relative, problem));
      const LevelContext::Located at = level.Locate(file);
      return ReadLevelFile(at.file, file, at.root);
    };
    // Parsing finishes before anything is added to the level, so a LevelDataError leaves no meshes
    // or materials behind.
    model = ReadGltf(bytes, Extension(key) == ".glb", key, read);
  } catch (const LevelDataError& e) {
    error = fmt::format("model {}", e.what());
    return nullptr;
  }

  for (size_t m = 0; m < model.meshes.size(); ++m)
    for (size_t p = 0; p < model.meshes[m].size(); ++p)
      level.AddMesh(fmt::format("{}#{}.{}", key, m, p), model.meshes[m][p].mesh);
  const std::string stem = std::filesystem::path(key).stem().string();
  // Added even when no primitive needs it, since MaterialKey may name it for a primitive with no
  // material.
  level.Assets().Add(key + "#material", Material::Create(stem, Shader("Standard")));
  for (size_t i = 0; i < model.materials.size(); ++i) {
    const GltfMaterial& read = model.materials[i];
    auto material = Material::Create(read.name, Shader("Standard"), read.baseColorTexture);
    material->SetColor(read.color);
    material->SetNormalMap(read.normalTexture);
    material->SetEmissionColor(read.emission);
    level.Assets().Add(fmt::format("{}#material{}", key, i), material);
  }

  const Writer writer{model, key};
  nlohmann::json root = {{"name", stem}};
  nlohmann::json children = nlohmann::json::array();
  for (const GltfNode& node : model.roots) children.push_back(writer.Node(node));
  if (!children.empty()) root["children"] = std::move(children);
  // The prefab gets a weak pointer to the level, so it does not keep the level alive.
  auto prefab = std::make_shared<Prefab>(key, std::move(root), level.weak_from_this());
  // Done after make_shared returns, because no shared pointer to the prefab exists yet inside its
  // constructor.
  ObjectAccess::SetSelf(*prefab, prefab);
  return prefab;
}

}  // namespace Engine
