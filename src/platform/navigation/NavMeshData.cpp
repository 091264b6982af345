/*
 * Owns the Detour mesh, tile cache and query of one bake, and answers path, sample, raycast and
 * edge queries on them. Build sanitizes the settings, gets layers from the bake cache or
 * NavMeshBuilder, hands them over in SetUp and then has the tile cache build mesh tiles, calling
 * MeshProcess for areas and links. Obstacle changes are queued and carved by Update. Queries share
 * one filter and the path buffers, so they must not run at the same time on one object, and most
 * snap their points to the mesh first.
 */
#include "platform/navigation/NavMeshData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNode.h>
#include <DetourTileCacheBuilder.h>
#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace Engine {

namespace {

// Layers are small and rebuilt often; storing them plainly is cheaper than compressing.
class PlainCompressor final : public dtTileCacheCompressor {
 public:
  // Copying never grows the data, so the input size is bound enough.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Number of bits needed to count v values, rounded up: 128 gives 7 and 5 gives 3.
unsigned int Log2(unsigned int v) {
  unsigned int bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}

glm::vec3 ToVec(const float* p) { return glm::vec3(p[0], p[1], p[2]); }

}  // namespace

// Turns the layers' Recast areas (authored area + 1) into authored areas and flags, and hands
// Detour the links whose start lies in the tile being built.
class NavMeshData::MeshProcess final : public dtTileCacheMeshProcess {
 public:
  explicit MeshProcess(NavMeshData& data) : data(data) {}

  // Detour calls this for each layer it turns into a mesh tile, during Build, Update and
  // RebuildTilesAt alike. The link list is therefore read afresh on every rebuild.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      // Undoes the shift made in Prepare: 1 becomes area 0, while 0 means blocked and maps to
      // NotWalkable.
      const int area = polyAreas[i] > 0 ? polyAreas[i] - 1 : NavMeshAreas::NotWalkable;
      polyAreas[i] = static_cast<unsigned char>(area);
      polyFlags[i] = data.areas.FlagOf(area);
    }
    // The arrays are members because Detour reads them through the pointers in params after this
    // method has returned. Clearing them stops links of the previous tile from leaking into this
    // one.
    verts.clear();
    radii.clear();
    dirs.clear();
    linkAreas.clear();
    flags.clear();
    ids.clear();
    const NavMeshBuildSettings& s = data.settings;
    // Layers stacked in one tile column share tx and ty, so the height of the start picks the
    // layer. The slack is climb plus one cell height, 0.5 with the defaults, for starts slightly
    // off the floor.
    const float below = params->bmin[1] - s.agentMaxClimb - s.cellHeight;
    const float above = params->bmax[1] + s.agentMaxClimb + s.cellHeight;
    for (const NavMeshLinkRecord& link : data.links) {
      if (link.id == 0) continue;  // a link that left
      int tx = 0, ty = 0;
      data.TileOf(link.start, tx, ty);
      if (tx != params->tileX || ty != params->tileY || link.start.y < below || link.start.y > above) continue;
      verts.insert(verts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
      // Detour looks for ground to attach the ends to within this radius. The defaults give 0.5 +
      // 4/6, about 1.17.
      radii.push_back(s.agentRadius + 4.0f * s.cellSize);
      dirs.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
      linkAreas.push_back(static_cast<unsigned char>(link.DetourArea()));
      flags.push_back(LinkFlags(link));
      // The id travels with the connection, so LinkIdOf and ApplyLinkState can get from a polygon
      // back to its record.
      ids.push_back(static_cast<unsigned int>(link.id));
    }
    params->offMeshConCount = static_cast<int>(ids.size());
    params->offMeshConVerts = verts.data();
    params->offMeshConRad = radii.data();
    params->offMeshConDir = dirs.data();
    params->offMeshConAreas = linkAreas.data();
    params->offMeshConFlags = flags.data();
    params->offMeshConUserID = ids.data();
  }

  unsigned short LinkFlags(const NavMeshLinkRecord& link) {
    // A switched-off link keeps its polygon but no flag, so no search can find it.
    if (!link.activated) return 0;
    const uint16_t area = data.areas.FlagOf(link.area);
    // An area without a flag gives the link none either, instead of leaving it with LinkFlag
    // alone.
    return area ? static_cast<unsigned short>(area | NavMeshAreas::LinkFlag) : 0;
  }

 private:
  NavMeshData& data;
  std::vector<float> verts, radii;
  std::vector<unsigned char> dirs, linkAreas;
  std::vector<unsigned short> flags;
  std::vector<unsigned int> ids;
};

// MeshProcess keeps a reference to this object, so the object must stay at its address for as long
// as it lives.
NavMeshData::NavMeshData(NavMeshAreas& areas, const std::vector<NavMeshLinkRecord>& links)
    : areas(areas),
      links(links),
      allocator(std::make_unique<dtTileCacheAlloc>()),
      compressor(std::make_unique<PlainCompressor>()),
      process(std::make_unique<MeshProcess>(*this)) {}

NavMeshData::~NavMeshData() { Release(); }

// The query goes first because it points into the mesh. Clearing the pointers makes a second call
// harmless and lets the other methods test for a missing mesh.
void NavMeshData::Release() {
  dtFreeNavMeshQuery(query);
  dtFreeTileCache(tileCache);
  dtFreeNavMesh(mesh);
  query = nullptr;
  tileCache = nullptr;
  mesh = nullptr;
  tilesX = tilesY = 0;
}

// Hands the layers to a new tile cache and mesh; the layers belong to the cache from here on,
// and on failure they and any partial mesh are freed.
NavMeshData::SetUpResult NavMeshData::SetUp(std::vector<NavMeshBuilder::Layer>& layers, int maxObstacles) {
  // Each layer takes a tile slot of its own, so the count is of layers, not grid tiles. An empty
  // list still asks for one slot.
  const unsigned int tileCount = NextPow2(static_cast<unsigned int>(std::max<size_t>(layers.size(), 1)));
  const unsigned int tileBits = Log2(tileCount);
  if (tileBits > 14) {
    for (auto& layer : layers) dtFree(layer.data);
    return SetUpResult::TooManyLayers;
  }
  const float tileWorld = settings.TileWorldSize();

  dtTileCacheParams tcparams{};
  dtVcopy(tcparams.orig, &origin.x);
  tcparams.cs = settings.cellSize;
  tcparams.ch = settings.cellHeight;
  tcparams.width = settings.tileSize;
  tcparams.height = settings.tileSize;
  tcparams.walkableHeight = settings.agentHeight;
  tcparams.walkableRadius = settings.agentRadius;
  tcparams.walkableClimb = settings.agentMaxClimb;
  tcparams.maxSimplificationError = 1.3f;
  tcparams.maxTiles = static_cast<int>(tileCount);
  tcparams.maxObstacles = std::max(1, maxObstacles);

  dtNavMeshParams params{};
  dtVcopy(params.orig, &origin.x);
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = static_cast<int>(tileCount);
  // Tile and polygon numbers share 22 bits, which leaves the 10 salt bits Detour insists on in a
  // 32-bit reference. For example, 100 layers need 128 slots or 7 bits, leaving 32768 polygons per
  // tile, while the limit of 14 bits leaves 256.
  params.maxPolys = 1 << (22 - tileBits);

  tileCache = dtAllocTileCache();
  mesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  // The chain stops at the first failure, and the query comes last because it is initialised with
  // the finished mesh.
  bool ok = tileCache && mesh && query &&
            dtStatusSucceed(tileCache->init(&tcparams, allocator.get(), compressor.get(), process.get())) &&
            dtStatusSucceed(mesh->init(&params)) && dtStatusSucceed(query->init(mesh, MaxSearchNodes));
  size_t added = 0;
  for (; ok && added < layers.size(); ++added) {
    if (dtStatusFailed(tileCache->addTile(layers[added].data, layers[added].size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
      ok = false;
  }
  if (!ok) {
    for (size_t i = added; i < layers.size(); ++i) dtFree(layers[i].data);
    // Release zeroes the tile counts, but Build still needs them to voxelise again after a cached
    // bake was refused.
    const int keepX = tilesX, keepY = tilesY;
    Release();
    tilesX = keepX;
    tilesY = keepY;
    return SetUpResult::Failed;
  }
  return SetUpResult::Done;
}

bool NavMeshData::Build(const NavMeshBuildSettings& requested, const std::vector<NavMeshBuildSource>& sources,
                        std::string_view owner, int maxObstacles, const NavMeshBakeCache* cache,
                        std::string_view cacheName) {
  Release();
  // The version moves even if the build fails below, because the previous mesh is already gone.
  ++version;
  settings = requested.Sanitized(owner);

  NavMeshBuilder::Geometry geometry;
  NavMeshBuilder::Prepare(sources, settings, geometry);
  if (!geometry.HasWalkable()) {
    Debug::LogWarning(fmt::format("{}: no walkable geometry to bake (mark floors with a NavMeshModifier)", owner));
    return false;
  }
  // Links may start a little outside the walkable bounds; one cell of slack keeps them in a tile.
  geometry.bmin -= glm::vec3(settings.cellSize, 0.0f, settings.cellSize);
  // The origin is taken after the widening, since RasterizeTile, Detour and TileOf must count
  // tiles from the same corner.
  origin = geometry.bmin;
  const glm::vec3 extent = geometry.bmax - geometry.bmin;
  const float tileWorld = settings.TileWorldSize();
  // Rounding up covers a partly filled last tile. With default tiles of about 10.67 units, an
  // extent of 30 gives 2.81 and so 3 tiles. A flat or tiny extent still gets one.
  tilesX = std::max(1, static_cast<int>(std::ceil(extent.x / tileWorld)));
  tilesY = std::max(1, static_cast<int>(std::ceil(extent.z / tileWorld)));
  constexpr long MaxTiles = 1L << 14;
  if (static_cast<long>(tilesX) * tilesY > MaxTiles) {
    Debug::LogError(fmt::format("{}: the level spans {} x {} tiles, more than {}; raise 'cellSize' or 'tileSize'",
                                owner, tilesX, tilesY, MaxTiles));
    tilesX = tilesY = 0;
    return false;
  }

  // The voxelisation is the costly half: a cached bake of the same inputs stands in for it. A
  // cached bake that Detour will not take is baked again.
  const uint64_t key = cache ? NavMeshBakeCache::KeyOf(geometry, settings, tilesX, tilesY) : 0;
  std::vector<NavMeshBuilder::Layer> layers;
  bool fromCache = cache && cache->Load(cacheName, key, tilesX, tilesY, layers);
  // Runs at most twice: the second round happens only after a cached bake was refused, and by then
  // fromCache is false.
  for (;;) {
    if (!fromCache) {
      for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
          if (!NavMeshBuilder::RasterizeTile(geometry, settings, tx, ty, *compressor, layers)) {
            Debug::LogError(fmt::format("{}: voxelising tile ({}, {}) failed", owner, tx, ty));
            // Nothing has been handed to the tile cache yet, so the layers gathered so far are
            // still this method's to free.
            for (auto& layer : layers) dtFree(layer.data);
            tilesX = tilesY = 0;
            return false;
          }
        }
      }
    }
    // Storing has to come before SetUp, which takes over the layer data.
    if (cache && !fromCache) cache->Store(cacheName, key, tilesX, tilesY, layers);
    const SetUpResult result = SetUp(layers, maxObstacles);
    if (result == SetUpResult::Done) break;
    if (fromCache) {
      fromCache = false;
      // The entries still hold pointers that SetUp took over. Emptying the list keeps the new
      // layers from being appended behind them.
      layers.clear();
      continue;
    }
    if (result == SetUpResult::TooManyLayers)
      Debug::LogError(fmt::format("{}: {} tile layers are more than a mesh can address; raise 'tileSize'", owner,
                                  layers.size()));
    else
      Debug::LogError(fmt::format("{}: the navigation mesh could not be set up", owner));
    tilesX = tilesY = 0;
    return false;
  }
  // SetUp only stored the compressed layers. The polygons come into being here, with MeshProcess
  // run on the way.
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) tileCache->buildNavMeshTilesAt(tx, ty, mesh);
  if (!HasPolygons()) {
    Debug::LogWarning(fmt::format("{}: the bake left no walkable polygons (is the agent too big for the level?)",
                                  owner));
    // Unlike the failures above, this one leaves the mesh, tile cache and tile counts in place.
    return false;
  }
  return true;
}

bool NavMeshData::HasPolygons() const {
  if (!mesh) return false;
  // Detour exposes getTile publicly only in its const form, and a non-const pointer would select
  // the private overload.
  const dtNavMesh* m = mesh;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* tile = m->getTile(i);
    if (tile && tile->header && tile->header->polyCount > 0) return true;
  }
  return false;
}

glm::vec3 NavMeshData::QueryExtents() const {
  const float horizontal = 2.0f * settings.agentRadius + 2.0f * settings.cellSize;
  return glm::vec3(horizontal, std::max(settings.agentHeight, 2.0f * settings.agentMaxClimb), horizontal);
}

void NavMeshData::TileOf(glm::vec3 point, int& tx, int& ty) const {
  const float tileWorld = settings.TileWorldSize();
  // Floor, not a plain cast: a point just before the origin must give -1, where truncation would
  // put it in tile 0. The result can lie outside the grid, so callers have to check it. World z
  // maps to ty.
  tx = static_cast<int>(std::floor((point.x - origin.x) / tileWorld));
  ty = static_cast<int>(std::floor((point.z - origin.z) / tileWorld));
}

dtPolyRef NavMeshData::FindNearest(glm::vec3 point, glm::vec3 halfExtents, const dtQueryFilter& f,
                                   glm::vec3& nearest) const {
  if (!query) return 0;
  dtPolyRef ref = 0;
  float pt[3] = {point.x, point.y, point.z};
  // Detour also reports success when the box holds no matching polygon, leaving ref at 0. Callers
  // must test the returned reference before using `nearest`.
  if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, &f, &ref, pt))) return 0;
  nearest = ToVec(pt);
  return ref;
}

int NavMeshData::AreaOf(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!mesh || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
  if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
    // A link's polygon stores DetourArea(), so the authored area is looked up in its record. If no
    // record has that id, the polygon's own area is returned.
    const int id = LinkIdOf(ref);
    for (const auto& link : links)
      if (link.id == id) return link.area;
  }
  return poly->getArea();
}

int NavMeshData::LinkIdOf(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!mesh || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
  if (poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) return -1;
  // Link polygons follow the ground polygons in a tile, starting at offMeshBase. Polygon 12 with a
  // base of 10 is connection 2.
  const int index = static_cast<int>(poly - tile->polys) - tile->header->offMeshBase;
  if (index < 0 || index >= tile->header->offMeshConCount) return -1;
  return static_cast<int>(tile->offMeshCons[index].userId);
}

// Fills `path` and returns its length, or 0 on failure. `end` is the target for a complete path,
// and otherwise the reachable point chosen in its place. The caller must make sure there is a
// query.
int NavMeshData::FindPath(dtPolyRef startRef, dtPolyRef endRef, glm::vec3 start, glm::vec3 target,
                          const dtQueryFilter& f, dtPolyRef* path, int maxPath, glm::vec3& end, bool& partial) const {
  int count = 0;
  end = target;
  const dtStatus status = query->findPath(startRef, endRef, &start.x, &target.x, &f, path, &count, maxPath);
  if (dtStatusFailed(status) || count == 0) return 0;
  // Detour calls a path that stops short a success; only the flag (or the last polygon) tells.
  partial = (status & DT_PARTIAL_RESULT) || path[count - 1] != endRef;
  if (!partial) return count;
  // It also stops at the polygon its heuristic liked best, which need not hold the reachable
  // point nearest the target: look at every polygon the search reached.
  const dtNodePool* pool = query->getNodePool();
  const dtNode* best = nullptr;
  float bestDistance = INFINITY;
  for (int i = 1; i <= pool->getNodeCount(); ++i) {
    const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned int>(i));
    if (!node || !node->id) continue;
    glm::vec3 closest;
    if (dtStatusFailed(query->closestPointOnPoly(node->id, &target.x, &closest.x, nullptr))) continue;
    const float d = glm::distance(closest, target);
    if (d < bestDistance) {
      bestDistance = d;
      best = node;
      end = closest;
    }
  }
  if (!best) {
    query->closestPointOnPoly(path[count - 1], &target.x, &end.x, nullptr);
    return count;
  }
  // Each node knows only its parent, so the chain is counted backwards from the best node until
  // the start, whose parent index is 0.
  int length = 0;
  for (const dtNode* n = best; n; n = pool->getNodeAtIdx(n->pidx)) ++length;
  // A chain longer than the buffer keeps its beginning: the agent walks that far first.
  const dtNode* n = best;
  // The surplus is dropped from the far end: a chain of 10 with room for 8 skips the two nodes
  // nearest the target.
  for (int skip = length - maxPath; skip > 0; --skip) n = pool->getNodeAtIdx(n->pidx);
  count = std::min(length, maxPath);
  // Parents lead back to the start, so the buffer is filled from its last slot to the first.
  for (int i = count - 1; i >= 0 && n; --i, n = pool->getNodeAtIdx(n->pidx)) path[i] = n->id;
  // After a cut, the chosen end lies beyond the kept polygons and has to be pulled back onto the
  // last of them.
  if (length > maxPath) query->closestPointOnPoly(path[count - 1], &target.x, &end.x, nullptr);
  return count;
}

// The old corners go first, so a failed call leaves an empty path. Success includes partial paths,
// which only the status tells apart.
bool NavMeshData::CalculatePath(glm::vec3 source, glm::vec3 target, uint32_t areaMask, NavMeshPath& path) {
  path.ClearCorners();
  if (!query) return false;
  FilterFor(areaMask, true);
  const glm::vec3 extents = QueryExtents();
  glm::vec3 start, end;
  const dtPolyRef startRef = FindNearest(source, extents, filter, start);
  const dtPolyRef endRef = FindNearest(target, extents, filter, end);
  if (!startRef || !endRef) return false;
  bool partial = false;
  // `end` is passed twice: by value as the target and by reference for the result. The copy keeps
  // the target intact while FindPath overwrites the other.
  const int count = FindPath(startRef, endRef, start, end, filter, polys, MaxPathPolys, end, partial);
  if (count == 0) return false;
  int corners = 0;
  if (dtStatusFailed(query->findStraightPath(&start.x, &end.x, polys, count, straight, nullptr, nullptr, &corners,
                                             MaxCorners)))
    return false;
  path.Assign(straight, corners, partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
  return true;
}

bool NavMeshData::SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, uint32_t areaMask) {
  hit = NavMeshHit{};
  if (!query || !std::isfinite(maxDistance) || maxDistance <= 0.0f) return false;
  FilterFor(areaMask, false);
  glm::vec3 nearest;
  // The search box is a cube, whose corners lie up to 1.73 times maxDistance away. The distance
  // test below trims it to a sphere.
  const dtPolyRef ref = FindNearest(point, glm::vec3(maxDistance), filter, nearest);
  if (!ref) return false;
  const float distance = glm::distance(point, nearest);
  if (distance > maxDistance) return false;
  hit.position = nearest;
  // Always straight up, not the slope of the surface found.
  hit.normal = glm::vec3(0.0f, 1.0f, 0.0f);
  hit.distance = distance;
  hit.mask = 1u << AreaOf(ref);
  hit.hit = true;
  return true;
}

// Returns true when an edge stops the ray. False means either a clear way, with `hit` describing
// the target end, or no mesh near the source, with `hit` left at its defaults.
bool NavMeshData::Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, uint32_t areaMask) {
  hit = NavMeshHit{};
  if (!query) return false;
  FilterFor(areaMask, false);
  glm::vec3 start;
  const dtPolyRef startRef = FindNearest(source, QueryExtents(), filter, start);
  if (!startRef) return false;
  float t = 0.0f;
  float normal[3] = {0.0f, 0.0f, 0.0f};
  int count = 0;
  if (dtStatusFailed(query->raycast(startRef, &start.x, &target.x, &filter, &t, normal, polys, &count, MaxPathPolys)))
    return false;
  const dtPolyRef last = count > 0 ? polys[count - 1] : startRef;
  // Detour reports t as a fraction of the way and a huge value when nothing was hit. With t at
  // 0.25 on a ray of 8 units, the hit lies 2 units from the start.
  const bool blocked = t <= 1.0f;
  glm::vec3 at = blocked ? start + (target - start) * t : target;
  float height = at.y;
  if (blocked) {
    // The ray is traced in plan, so the interpolated height can float above or sink below the
    // ground. The polygon supplies the real one.
    if (dtStatusSucceed(query->getPolyHeight(last, &at.x, &height))) at.y = height;
  } else {
    query->closestPointOnPoly(last, &target.x, &at.x, nullptr);
  }
  hit.position = at;
  hit.normal = ToVec(normal);
  hit.distance = glm::distance(start, at);
  // AreaOf can return -1, and shifting by a negative amount is undefined, so that case falls back
  // to area 0.
  hit.mask = 1u << std::max(AreaOf(last), 0);
  hit.hit = blocked;
  return blocked;
}

bool NavMeshData::FindClosestEdge(glm::vec3 point, NavMeshHit& hit, uint32_t areaMask) {
  hit = NavMeshHit{};
  if (!query) return false;
  FilterFor(areaMask, false);
  glm::vec3 start;
  const dtPolyRef ref = FindNearest(point, QueryExtents(), filter, start);
  if (!ref) return false;
  float distance = 0.0f;
  float at[3], normal[3];
  const float radius = 1e4f;
  if (dtStatusFailed(query->findDistanceToWall(ref, &start.x, radius, &filter, &distance, at, normal))) return false;
  hit.position = ToVec(at);
  hit.normal = ToVec(normal);
  // Measured from the snapped start on the mesh, not from the point passed in.
  hit.distance = distance;
  hit.mask = 1u << std::max(AreaOf(ref), 0);
  hit.hit = true;
  return true;
}

// Refills the shared filter only when the mask, the link choice or the areas' generation has
// changed. The reference is to that one member, so the next call with other arguments changes what
// it holds.
const dtQueryFilter& NavMeshData::FilterFor(uint32_t areaMask, bool withLinks) {
  if (filterGeneration != areas.Generation() || filterMask != areaMask || filterLinks != withLinks) {
    areas.Fill(filter, areaMask, withLinks);
    filterGeneration = areas.Generation();
    filterMask = areaMask;
    filterLinks = withLinks;
  }
  return filter;
}

// Runs `add` once, or twice when the queue is full, so the callable must be repeatable. Returns 0
// when there is no tile cache or the request fails. The obstacle is only queued here and is carved
// by Update.
template <class Add>
dtObstacleRef NavMeshData::AddObstacle(Add&& add) {
  if (!tileCache) return 0;
  dtObstacleRef ref = 0;
  dtStatus status = add(&ref);
  // The request queue holds 64; drain it and try once more.
  if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    Update();
    status = add(&ref);
  }
  return dtStatusSucceed(status) ? ref : 0;
}

dtObstacleRef NavMeshData::AddBoxObstacle(glm::vec3 center, glm::vec3 halfExtents, float yawRadians) {
  return AddObstacle([&](dtObstacleRef* ref) { return tileCache->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, ref); });
}

dtObstacleRef NavMeshData::AddAabbObstacle(glm::vec3 bmin, glm::vec3 bmax) {
  // Without a yaw, Detour reads the two vectors as the lowest and highest corner, not as centre
  // and half size.
  return AddObstacle([&](dtObstacleRef* ref) { return tileCache->addBoxObstacle(&bmin.x, &bmax.x, ref); });
}

dtObstacleRef NavMeshData::AddCylinderObstacle(glm::vec3 bottom, float radius, float height) {
  return AddObstacle([&](dtObstacleRef* ref) { return tileCache->addObstacle(&bottom.x, radius, height, ref); });
}

// Only queues the removal; the ground comes back when Update rebuilds the touched tiles. A
// reference of 0, as a failed add returns, is ignored.
void NavMeshData::RemoveObstacle(dtObstacleRef ref) {
  if (!tileCache || !ref) return;
  if (dtStatusDetail(tileCache->removeObstacle(ref), DT_BUFFER_TOO_SMALL)) {
    Update();
    tileCache->removeObstacle(ref);
  }
}

bool NavMeshData::Update() {
  if (!tileCache) return false;
  bool changed = false;
  // One tile per call; a generous bound only guards against a cache that never settles.
  for (int i = 0; i < 1 << 16; ++i) {
    bool upToDate = false;
    // Detour works through queued obstacle requests here and rebuilds affected tiles from their
    // stored layers, without the source geometry.
    tileCache->update(0.0f, mesh, &upToDate);
    if (upToDate) break;
    changed = true;
  }
  if (changed) ++version;
  return changed;
}

// Rebuilds every layer in the tile column under the point, which makes MeshProcess read the links
// again. Polygon references into the replaced tiles go stale.
void NavMeshData::RebuildTilesAt(glm::vec3 point) {
  if (!tileCache) return;
  int tx = 0, ty = 0;
  TileOf(point, tx, ty);
  if (tx < 0 || ty < 0 || tx >= tilesX || ty >= tilesY) return;
  tileCache->buildNavMeshTilesAt(tx, ty, mesh);
  ++version;
}

// Changes area and flags of an existing link polygon in place, which is cheaper than a rebuild and
// keeps references valid. The end points are not touched, so a new or moved link needs
// RebuildTilesAt instead.
void NavMeshData::ApplyLinkState(const NavMeshLinkRecord& link) {
  if (!mesh) return;
  int tx = 0, ty = 0;
  TileOf(link.start, tx, ty);
  const dtNavMesh* m = mesh;
  constexpr int MaxLayers = 32;
  const dtMeshTile* tiles[MaxLayers];
  const int count = m->getTilesAt(tx, ty, tiles, MaxLayers);
  const unsigned short flags = process->LinkFlags(link);
  for (int i = 0; i < count; ++i) {
    const dtMeshTile* tile = tiles[i];
    // The search does not stop at the first match, because the height slack in MeshProcess can put
    // the same link into more than one layer.
    for (int c = 0; c < tile->header->offMeshConCount; ++c) {
      const dtOffMeshConnection& con = tile->offMeshCons[c];
      if (static_cast<int>(con.userId) != link.id) continue;
      // A polygon reference is the tile's base reference with the polygon's index in the low bits,
      // and con.poly is that index.
      const dtPolyRef ref = m->getPolyRefBase(tile) | static_cast<dtPolyRef>(con.poly);
      mesh->setPolyArea(ref, static_cast<unsigned char>(link.DetourArea()));
      mesh->setPolyFlags(ref, flags);
    }
  }
  ++version;
}

}  // namespace Engine
