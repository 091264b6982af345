#pragma once
// How a navigation mesh is baked: the agent it is made for and the voxel grid it is sampled on.
// Sanitized() reports every unusable value (naming the owner and the field) and keeps the default
// in its place, so a bake never sees a value Recast cannot work with.
#include <string_view>

namespace Engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 1.0f / 6.0f;
  float cellHeight = 0.1f;
  int tileSize = 64;  // cells along a tile's side

  NavMeshBuildSettings Sanitized(std::string_view owner) const;

  // Cells of border each tile rasterizes beyond its edge, so erosion sees its neighbours.
  int BorderCells() const;
  float TileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
};

}  // namespace Engine
