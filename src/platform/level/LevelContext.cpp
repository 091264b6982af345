#include "platform/level/LevelContext.h"

#include <fmt/format.h>

#include "platform/level/AssetDatabase.h"
#include "platform/level/LevelDataError.h"
#include "platform/level/TemplateCache.h"
#include "platform/reflection/MeshJson.h"
#include "platform/reflection/ReadContext.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine {

LevelContext::LevelContext(std::filesystem::path folder, LevelManifest manifest)
    : folder(std::move(folder)),
      manifest(std::move(manifest)),
      assets(std::make_unique<AssetDatabase>(*this)),
      templates(std::make_unique<TemplateCache>(*this)) {}

LevelContext::~LevelContext() = default;

std::shared_ptr<LevelContext> LevelContext::Create(std::filesystem::path folder, LevelManifest manifest) {
  return std::shared_ptr<LevelContext>(new LevelContext(std::move(folder), std::move(manifest)));
}

std::string LevelContext::NormalizePath(std::string_view relative, std::string& error) {
  if (relative.empty()) {
    error = "an empty path";
    return {};
  }
  if (relative.find('\0') != std::string_view::npos) {
    error = "a path with a NUL character";
    return {};
  }
  const std::filesystem::path path{std::string(relative)};
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
    error = fmt::format("'{}' is absolute; level paths are relative to the level folder", relative);
    return {};
  }
  const std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || normal == "." || *normal.begin() == "..") {
    error = fmt::format("'{}' leaves the level folder", relative);
    return {};
  }
  return normal.generic_string();
}

std::shared_ptr<Mesh> LevelContext::LoadMesh(std::string_view path, std::string& error) {
  const std::string key = NormalizePath(path, error);
  if (key.empty()) {
    error = fmt::format("mesh: {}", error);
    return nullptr;
  }
  if (auto it = meshes.find(key); it != meshes.end()) return it->second;
  nlohmann::json json;
  try {
    json = ParseLevelJson(ReadLevelFile(FileOf(key), key, folder), key);
  } catch (const LevelDataError& e) {
    error = fmt::format("mesh {}", e.what());
    return nullptr;
  }
  ReadContext context;
  context.file = key;
  context.level = this;
  auto mesh = detail::MeshFromJson(json, context);
  if (!mesh) {
    error = fmt::format("mesh file '{}' is unusable", key);
    return nullptr;
  }
  meshes.emplace(key, mesh);
  return mesh;
}

}  // namespace Engine
