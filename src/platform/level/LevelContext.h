#pragma once
// One opened level folder as the rest of the engine sees it: the folder, its manifest, its data
// assets and templates (each file loaded once), and its mesh files. Paths in level data are
// relative to the folder and may not leave it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/level/files/LevelManifest.h"

namespace Engine {

class AssetDatabase;
class Mesh;
class NameLedger;
class TemplateCache;

class LevelContext : public std::enable_shared_from_this<LevelContext> {
 public:
  static std::shared_ptr<LevelContext> Create(std::filesystem::path folder, LevelManifest manifest = {});
  ~LevelContext();
  LevelContext(const LevelContext&) = delete;
  LevelContext& operator=(const LevelContext&) = delete;

  const std::filesystem::path& Folder() const { return folder; }
  const LevelManifest& Manifest() const { return manifest; }
  AssetDatabase& Assets() const { return *assets; }
  TemplateCache& Templates() const { return *templates; }

  // The normalised form of a level-relative path ("a/./b/../c.json" -> "a/c.json"), the key of
  // the caches; empty with `error` set when the path is empty, absolute or leaves the folder.
  static std::string NormalizePath(std::string_view relative, std::string& error);
  // The file a normalised level-relative path names.
  std::filesystem::path FileOf(std::string_view normalized) const { return folder / std::string(normalized); }

  // A mesh file ({"box"...}, {"plane"...} or {"vertices", "indices"}), loaded once.
  std::shared_ptr<Mesh> LoadMesh(std::string_view path, std::string& error);

  // Where reads of this level's data note the names they give (a level check); null while playing.
  NameLedger* Names() const { return names; }
  void SetNames(NameLedger* ledger) { names = ledger; }

 private:
  LevelContext(std::filesystem::path folder, LevelManifest manifest);

  std::filesystem::path folder;
  LevelManifest manifest;
  std::unique_ptr<AssetDatabase> assets;
  std::unique_ptr<TemplateCache> templates;
  std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
  NameLedger* names = nullptr;
};

}  // namespace Engine
