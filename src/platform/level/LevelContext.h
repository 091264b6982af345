#pragma once
// One opened level folder as the rest of the engine sees it: the folder, its manifest, its data
// assets and templates (each file loaded once), and its mesh files. Paths in level data are
// relative to the folder and may not leave it. A level may use the files of other level folders
// beside it (the manifest's "shared" names): a path names the level's own file when there is one,
// else the first shared folder's that holds it, each folder keeping its files inside itself.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  // The level's own folder, then each usable shared folder, in the manifest's order.
  const std::vector<std::filesystem::path>& Folders() const { return folders; }
  // Where a normalised level-relative path leads: the file and the folder it may not leave.
  // A path no folder holds names the level's own (missing) file.
  struct Located {
    std::filesystem::path file;
    std::filesystem::path root;
  };
  Located Locate(std::string_view normalized) const;
  static Located Locate(const std::vector<std::filesystem::path>& folders, std::string_view normalized);
  // The file a normalised level-relative path names.
  std::filesystem::path FileOf(std::string_view normalized) const { return Locate(normalized).file; }
  // The folder that file may not leave.
  std::filesystem::path RootOf(std::string_view normalized) const { return Locate(normalized).root; }

  // A mesh file ({"box"...}, {"plane"...} or {"vertices", "indices"}), loaded once, or a mesh of
  // a model file ("models/Lamp.glb#0.0": its mesh 0's primitive 0), which loads the model.
  std::shared_ptr<Mesh> LoadMesh(std::string_view path, std::string& error);
  // Makes a mesh read from another file known by a normalised path of its own; a path already
  // known keeps its mesh.
  void AddMesh(const std::string& path, std::shared_ptr<Mesh> mesh) { meshes.emplace(path, std::move(mesh)); }

  // Where reads of this level's data note the names they give (a level check); null while playing.
  NameLedger* Names() const { return names; }
  void SetNames(NameLedger* ledger) { names = ledger; }

 private:
  LevelContext(std::filesystem::path folder, LevelManifest manifest);

  std::filesystem::path folder;
  LevelManifest manifest;
  std::vector<std::filesystem::path> folders;
  std::unique_ptr<AssetDatabase> assets;
  std::unique_ptr<TemplateCache> templates;
  std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
  NameLedger* names = nullptr;
};

}  // namespace Engine
