#pragma once
// The baked navigation mesh at run time: the tiles of a dtNavMesh, kept by a dtTileCache so that
// obstacles can carve a tile again from its stored voxel layers; the query object the searches
// share; and the off-mesh links, stamped into the tile their start lies in each time that tile is
// built. Search buffers are members, so per-frame queries do not allocate.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildSource.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

struct dtTileCacheAlloc;
struct dtTileCacheCompressor;

namespace Engine {

class NavMeshBakeCache;
class OffMeshLink;

// A registered off-mesh link as the tiles see it.
struct NavMeshLinkRecord {
  int id = 0;
  glm::vec3 start{0.0f}, end{0.0f};
  bool biDirectional = true;
  bool activated = true;
  int area = 0;
  int costSlot = -1;  // the private Detour area that carries costOverride, or -1
  Ref<OffMeshLink> owner;

  int DetourArea() const { return costSlot >= 0 ? costSlot : area; }
};

class NavMeshData {
 public:
  static constexpr int MaxPathPolys = 512;
  static constexpr int MaxCorners = 256;
  static constexpr int MaxSearchNodes = 4096;

  NavMeshData(NavMeshAreas& areas, const std::vector<NavMeshLinkRecord>& links);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Bakes from scratch, or takes the bake of the same inputs from `cache` (the slot `cacheName`)
  // and stores a fresh one there. On failure the reason is logged (naming `owner`) and no mesh
  // is left.
  bool Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
             std::string_view owner, int maxObstacles, const NavMeshBakeCache* cache = nullptr,
             std::string_view cacheName = {});

  bool HasPolygons() const;
  const NavMeshBuildSettings& Settings() const { return settings; }
  dtNavMesh* Mesh() const { return mesh; }
  dtNavMeshQuery* Query() const { return query; }
  NavMeshAreas& Areas() const { return areas; }
  // Half extents within which a point counts as standing on the mesh.
  glm::vec3 QueryExtents() const;
  // Changes whenever polygons change (bake, carving, link tiles, link areas).
  uint32_t Version() const { return version; }

  dtPolyRef FindNearest(glm::vec3 point, glm::vec3 halfExtents, const dtQueryFilter& filter,
                        glm::vec3& nearest) const;
  // The authored area of a polygon (a link's own area for a link polygon); -1 for a stale ref.
  int AreaOf(dtPolyRef ref) const;
  // The id of the link a polygon stands for, or -1.
  int LinkIdOf(dtPolyRef ref) const;
  // The tile a point lies in.
  void TileOf(glm::vec3 point, int& tx, int& ty) const;

  // A polygon path from start toward target. When the target cannot be reached the path ends at
  // the reachable point nearest it (`end`), and `partial` is set. Answers the polygon count.
  int FindPath(dtPolyRef startRef, dtPolyRef endRef, glm::vec3 start, glm::vec3 target, const dtQueryFilter& f,
               dtPolyRef* path, int maxPath, glm::vec3& end, bool& partial) const;

  // The queries behind NavMesh::.
  bool CalculatePath(glm::vec3 source, glm::vec3 target, uint32_t areaMask, NavMeshPath& path);
  bool SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, uint32_t areaMask);
  bool Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, uint32_t areaMask);
  bool FindClosestEdge(glm::vec3 point, NavMeshHit& hit, uint32_t areaMask);

  // Obstacles are queued; they carve (or stop carving) when Update runs. Callers inflate them.
  dtObstacleRef AddBoxObstacle(glm::vec3 center, glm::vec3 halfExtents, float yawRadians);
  dtObstacleRef AddAabbObstacle(glm::vec3 bmin, glm::vec3 bmax);
  dtObstacleRef AddCylinderObstacle(glm::vec3 bottom, float radius, float height);
  void RemoveObstacle(dtObstacleRef ref);
  // Runs the tile cache until it reports up to date; true when any tile was rebuilt.
  bool Update();

  // Rebuilds the tiles at a point's tile (links starting there are stamped again).
  void RebuildTilesAt(glm::vec3 point);
  // Writes a link's area and flags onto its live polygon(s).
  void ApplyLinkState(const NavMeshLinkRecord& link);

 private:
  class MeshProcess;
  enum class SetUpResult { Done, TooManyLayers, Failed };
  SetUpResult SetUp(std::vector<NavMeshBuilder::Layer>& layers, int maxObstacles);
  void Release();
  template <class Add>
  dtObstacleRef AddObstacle(Add&& add);
  // The shared filter set up for a mask; filled again only when the mask or the areas change.
  const dtQueryFilter& FilterFor(uint32_t areaMask, bool withLinks);

  NavMeshAreas& areas;
  const std::vector<NavMeshLinkRecord>& links;
  NavMeshBuildSettings settings;
  std::unique_ptr<dtTileCacheAlloc> allocator;
  std::unique_ptr<dtTileCacheCompressor> compressor;
  std::unique_ptr<MeshProcess> process;
  dtTileCache* tileCache = nullptr;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  glm::vec3 origin{0.0f};
  int tilesX = 0, tilesY = 0;
  uint32_t version = 0;

  dtQueryFilter filter;
  uint32_t filterMask = 0;
  bool filterLinks = false;
  uint32_t filterGeneration = 0;
  dtPolyRef polys[MaxPathPolys];
  float straight[MaxCorners * 3];
};

}  // namespace Engine
