#pragma once
// The Recast half of a bake: gathers the tagged geometry of a scene and voxelises it, one tile at
// a time, into the compressed layers a dtTileCache keeps (so obstacles can re-carve a tile later
// without the source geometry).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildSource.h"

struct dtTileCacheCompressor;

namespace Engine {

class GameObject;

class NavMeshBuilder {
 public:
  // The sources under `roots` (active objects only) that a NavMeshModifier on them or above marks.
  static void CollectSources(const std::vector<GameObject*>& roots, std::vector<NavMeshBuildSource>& out);

  // Sources flattened for Recast: areas decided per triangle (slope, Not Walkable), bounds known.
  struct Geometry {
    std::vector<float> vertices;        // x, y, z
    std::vector<int> triangles;         // three vertex indices each
    std::vector<unsigned char> areas;   // Recast area per triangle: authored area + 1, or 0 (blocks)
    std::vector<glm::vec3> triMin, triMax;
    std::vector<glm::vec3> blockMin, blockMax;  // bounds of Not Walkable sources, which win overlaps
    glm::vec3 bmin{0.0f}, bmax{0.0f};
    bool HasWalkable() const;
  };
  static void Prepare(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                      Geometry& out);

  // One compressed tile-cache layer, allocated with dtAlloc (the tile cache frees it once added).
  struct Layer {
    unsigned char* data = nullptr;
    int size = 0;
  };
  // Voxelises tile (tx, ty) of the grid that starts at geometry.bmin; appends a layer per floor.
  static bool RasterizeTile(const Geometry& geometry, const NavMeshBuildSettings& settings, int tx, int ty,
                            dtTileCacheCompressor& compressor, std::vector<Layer>& out);
};

}  // namespace Engine
