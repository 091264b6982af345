#pragma once
// Baked tile layers kept on disk, so a level's navigation mesh is voxelised once and loaded on
// later runs. One file per bake owner holds the layers with the key of everything the bake read
// (geometry, areas, settings, tile grid); a file that is missing, damaged, of another format or
// made from other inputs is passed over, and the fresh bake written in its place. Files are
// replaced whole (written aside, then renamed), so runs side by side never read half of one. The
// cache is an optimisation only: a folder that cannot be read or written bakes as if it were not
// there, silently.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace Engine {

class NavMeshBakeCache {
 public:
  explicit NavMeshBakeCache(std::filesystem::path folder) : folder(std::move(folder)) {}
  const std::filesystem::path& Folder() const { return folder; }

  // What a bake of `geometry` with `settings` on a tilesX x tilesY grid depends on.
  static uint64_t KeyOf(const NavMeshBuilder::Geometry& geometry, const NavMeshBuildSettings& settings, int tilesX,
                        int tilesY);

  // True with `layers` appended (allocated with dtAlloc) when the owner's file holds a sound bake
  // of `key`; every layer is checked to be a tile layer of the grid before it is handed out.
  bool Load(std::string_view owner, uint64_t key, int tilesX, int tilesY, std::vector<NavMeshBuilder::Layer>& layers) const;
  void Store(std::string_view owner, uint64_t key, int tilesX, int tilesY,
             const std::vector<NavMeshBuilder::Layer>& layers) const;

  std::filesystem::path FileOf(std::string_view owner) const;

 private:
  std::filesystem::path folder;
};

}  // namespace Engine
