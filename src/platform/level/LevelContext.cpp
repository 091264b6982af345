/*
 * Resolves the paths in level data and loads meshes through a cache. A path first goes through
 * NormalizePath, which works on the text alone; Locate then looks for the result in the level's
 * folder and the shared ones. The folder found travels with the file as its root, so that the
 * reader knows which folder the file belongs in. LoadMesh chains these steps and keeps a mesh
 * under its normalised path, so two spellings of one path share one mesh.
 */
#include "platform/level/LevelContext.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/models/ModelTemplate.h"
#include "platform/level/templates/TemplateCache.h"
#include "platform/reflection/MeshJson.h"
#include "platform/reflection/ReadContext.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine {

// The asset database and the template cache receive this object before folders is filled and
// meshes is constructed, so their constructors must not look up files or meshes through it.
LevelContext::LevelContext(std::filesystem::path folder, LevelManifest manifest)
    : folder(std::move(folder)),
      manifest(std::move(manifest)),
      assets(std::make_unique<AssetDatabase>(*this)),
      templates(std::make_unique<TemplateCache>(*this)) {
  folders.push_back(this->folder);
  if (this->manifest.Shared().empty()) return;
  const std::string label = (this->folder / "level.json").generic_string();
  std::error_code error;
  // Shared folders are siblings of the real folder; for one given as "." or with a trailing slash,
  // parent_path alone would not yield its parent.
  const std::filesystem::path parent = std::filesystem::weakly_canonical(this->folder, error).parent_path();
  for (const std::string& name : this->manifest.Shared()) {
    const std::filesystem::path shared = parent / name;
    if (!std::filesystem::is_directory(shared, error)) {
      Debug::LogWarning(fmt::format("{}: 'shared': there is no level folder '{}' beside this one ({}); skipped", label,
                                    name, shared.generic_string()));
      continue;
    }
    // Compares the folders on disk and not their spelling, so a link back to this level is caught
    // too.
    if (std::filesystem::equivalent(shared, this->folder, error)) {
      Debug::LogWarning(fmt::format("{}: 'shared': '{}' is this level's own folder; skipped", label, name));
      continue;
    }
    folders.push_back(shared);
  }
}

// Defined here because the unique_ptr members need the complete AssetDatabase and TemplateCache to
// delete them.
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
  // An inner ".." may pass as long as the path stays inside: "a/../b" becomes "b", while
  // "a/../../b" becomes "../b" and "a/.." becomes ".", and both of these are refused.
  const std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || normal == "." || *normal.begin() == "..") {
    error = fmt::format("'{}' leaves the level folder", relative);
    return {};
  }
  return normal.generic_string();
}

LevelContext::Located LevelContext::Locate(std::string_view normalized) const { return Locate(folders, normalized); }

LevelContext::Located LevelContext::Locate(const std::vector<std::filesystem::path>& folders,
                                           std::string_view normalized) {
  // The fallback at the end takes front(), which needs at least one folder.
  if (folders.empty()) return {std::filesystem::path(std::string(normalized)), {}};
  std::error_code error;
  for (const std::filesystem::path& root : folders) {
    std::filesystem::path file = root / std::string(normalized);
    // A link counts as the file, so one that leads outside is refused rather than passed over.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) return {std::move(file), root};
  }
  return {folders.front() / std::string(normalized), folders.front()};
}

std::shared_ptr<Mesh> LevelContext::LoadMesh(std::string_view path, std::string& error) {
  const std::string key = NormalizePath(path, error);
  if (key.empty()) {
    error = fmt::format("mesh: {}", error);
    return nullptr;
  }
  if (auto it = meshes.find(key); it != meshes.end()) return it->second;
  if (const size_t hash = key.find('#'); hash != std::string::npos && IsModelFile(key.substr(0, hash))) {
    if (!templates->TryLoad(key.substr(0, hash), error)) return nullptr;
    // A model's meshes enter the map under their own '#' keys while the model loads, so the same
    // key is looked up again.
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
    error = fmt::format("mesh {}: the model has no such mesh (meshes are named '#<mesh>.<primitive>')", key);
    return nullptr;
  }
  nlohmann::json json;
  try {
    const Located located = Locate(key);
    json = ParseLevelJson(ReadLevelFile(located.file, key, located.root), key);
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
  // Only a usable mesh is kept; after a failure the next call reads the file again.
  meshes.emplace(key, mesh);
  return mesh;
}

}  // namespace Engine
