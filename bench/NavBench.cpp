// What the navigation layer costs over Recast/Detour used directly, on the same two-room level:
// 100 path queries, and one frame of 16 agents walking from room A to room B through the doorway.
// The raw side builds its tile-cache mesh itself with the same settings, so both search the same
// polygons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/mesh/MeshFilter.h"

namespace {

using Engine::Mesh;

// The level: two 10 m rooms joined by a 4 m corridor, 2 m wide.
struct Floor {
  // The floors are centred at y = -0.1 with height 0.2, so each top face lies at y = 0, the height
  // that the query points and agent positions use.
  glm::vec3 size, center;
};
// Along x the boxes touch without overlapping: room A spans -5 to 5, the corridor 5 to 9 and room
// B 9 to 19. Moving or resizing one means adjusting its neighbours as well as the fixed ranges in
// QueryPoints, AgentStart and AgentGoal.
constexpr Floor Floors[] = {
    {{10.0f, 0.2f, 10.0f}, {0.0f, -0.1f, 0.0f}},
    {{4.0f, 0.2f, 2.0f}, {7.0f, -0.1f, 0.0f}},
    {{10.0f, 0.2f, 10.0f}, {14.0f, -0.1f, 0.0f}},
};
// In metres, shared by both sides. Converted to voxels they give a radius of 5 cells, a height of
// 20 and a climb of 4.
constexpr float CellSize = 0.1f, CellHeight = 0.1f, AgentRadius = 0.5f, AgentHeight = 2.0f, AgentClimb = 0.4f;
// Measured in cells, so a tile is 6.4 m wide.
constexpr int TileSize = 64;

// Query ends spread over both rooms, the same for both sides (a fixed linear congruential walk).
std::vector<glm::vec3> QueryPoints() {
  std::vector<glm::vec3> points;
  unsigned int state = 12345u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits of the 32-bit state leaves 24, which a float holds exactly, so the
    // result is in [0, 1) and never rounds up to 1. The multiplication above wraps by unsigned
    // arithmetic, which is well defined.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  // Even entries fall in room A (x from -4 to 4) and odd ones in room B (x from 10 to 18), so
  // points 2i and 2i + 1 form a query that has to cross the corridor. 200 points make 100 pairs.
  // The braces fix the evaluation order: x takes the first draw, z the second.
  for (int i = 0; i < 200; ++i) {
    const bool roomB = (i % 2) == 1;
    points.push_back({(roomB ? 10.0f : -4.0f) + 8.0f * next(), 0.0f, -4.0f + 8.0f * next()});
  }
  return points;
}

// --- The raw side: Recast voxels into tile-cache layers, Detour tiles from them. ---------------

struct PlainCompressor final : dtTileCacheCompressor {
  // The bytes are stored as they are, so the output is exactly as long as the input and this bound
  // is tight. A codec that can grow its data would need a larger one.
  int maxCompressedSize(const int size) override { return size; }
  dtStatus compress(const unsigned char* in, const int size, unsigned char* out, const int, int* outSize) override {
    std::memcpy(out, in, static_cast<size_t>(size));
    *outSize = size;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* in, const int size, unsigned char* out, const int, int* outSize) override {
    std::memcpy(out, in, static_cast<size_t>(size));
    *outSize = size;
    return DT_SUCCESS;
  }
};

// Builds the complete navigation mesh in its constructor: merged triangles, then bounds, then
// voxel layers per tile, then the tile cache, then Detour tiles, and last the query object. It
// owns the Detour objects through raw pointers, and the tile cache keeps the addresses of members,
// so an instance must stay where it was constructed and not be copied.
class RawLevel {
 public:
  RawLevel() {
    for (const Floor& floor : Floors) {
      auto box = Mesh::Box(floor.size, floor.center);
      // Each box numbers its vertices from 0, so its indices are shifted by the vertices already
      // stored. The base has to be read before the insertion.
      const int base = static_cast<int>(verts.size() / 3);
      for (const glm::vec3& v : box->vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
      for (uint32_t index : box->indices) tris.push_back(base + static_cast<int>(index));
    }
    const int nverts = static_cast<int>(verts.size() / 3), ntris = static_cast<int>(tris.size() / 3);
    rcCalcBounds(verts.data(), nverts, bmin, bmax);
    bmin[0] -= CellSize;
    bmin[2] -= CellSize;
    // Recast only writes the triangles it finds walkable, so the rest must already be 0. With the
    // 45 degree limit, box sides and undersides keep that 0.
    areas.assign(static_cast<size_t>(ntris), 0);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, 45.0f, verts.data(), nverts, tris.data(), ntris, areas.data());
    // Walkable floors are area 0 + 1 in the layers, as the engine stores them.
    for (auto& a : areas) a = a ? 1 : 0;

    const float tileWorld = TileSize * CellSize;
    // The padded minimum is -5.1 on both axes, so x covers 24.1 m, or 3.77 tiles, rounded up to 4.
    // On z, 10.1 m gives 1.58 tiles, rounded up to 2.
    const int tilesX = static_cast<int>(std::ceil((bmax[0] - bmin[0]) / tileWorld));
    const int tilesY = static_cast<int>(std::ceil((bmax[2] - bmin[2]) / tileWorld));
    // Each entry holds a buffer and its byte size. All layers are gathered before the cache is set
    // up because its tile capacity comes from their number.
    std::vector<std::pair<unsigned char*, int>> layers;
    for (int ty = 0; ty < tilesY; ++ty)
      for (int tx = 0; tx < tilesX; ++tx) Rasterize(tx, ty, layers);

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, bmin);
    tcp.cs = CellSize;
    tcp.ch = CellHeight;
    tcp.width = tcp.height = TileSize;
    tcp.walkableHeight = AgentHeight;
    tcp.walkableRadius = AgentRadius;
    tcp.walkableClimb = AgentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = static_cast<int>(dtNextPow2(static_cast<unsigned int>(layers.size())));
    tcp.maxObstacles = 128;
    tileCache = dtAllocTileCache();
    tileCache->init(&tcp, &alloc, &compressor, &process);

    dtNavMeshParams params{};
    // The origin and tile size must match those of the tile cache, or the tiles it builds would
    // not line up with this mesh's grid.
    dtVcopy(params.orig, bmin);
    params.tileWidth = params.tileHeight = tileWorld;
    params.maxTiles = tcp.maxTiles;
    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, leaving 10 for the
    // salt that detects stale references. With 8 tiles, 3 bits go to the tile and 19 remain,
    // giving 1 << 19 polygons per tile.
    params.maxPolys = 1 << (22 - dtIlog2(static_cast<unsigned int>(tcp.maxTiles)));
    mesh = dtAllocNavMesh();
    mesh->init(&params);
    // The flag hands each buffer to the tile cache, which frees it later. This only stores the
    // layers; the polygons appear in the loop below.
    for (auto& [data, size] : layers) tileCache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
    for (int ty = 0; ty < tilesY; ++ty)
      for (int tx = 0; tx < tilesX; ++tx) tileCache->buildNavMeshTilesAt(tx, ty, mesh);
    query = dtAllocNavMeshQuery();
    // The second argument caps the nodes a single search may use.
    query->init(mesh, 4096);
  }
  ~RawLevel() {
    // The query refers to the mesh, so it goes first. The allocator, compressor and process
    // members outlive this body, so they still exist while the cache is freed.
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(mesh);
  }

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;

 private:
  struct Process final : dtTileCacheMeshProcess {
    // Called by the tile cache for each tile it turns into polygons. Layers need area 1 for
    // walkable ground because 0 means blocked there; this maps it back to area 0. The flag must be
    // non-zero, since a query filter rejects polygons that share no bit with its include flags.
    void process(dtNavMeshCreateParams* p, unsigned char* polyAreas, unsigned short* polyFlags) override {
      for (int i = 0; i < p->polyCount; ++i) {
        polyAreas[i] = 0;
        polyFlags[i] = 1;
      }
    }
  };

  // Voxelises one tile from the whole triangle list and appends one buffer per layer found. The
  // caller takes over the buffers.
  void Rasterize(int tx, int ty, std::vector<std::pair<unsigned char*, int>>& out) {
    rcContext ctx(false);
    const int walkableHeight = static_cast<int>(std::ceil(AgentHeight / CellHeight));
    const int walkableClimb = static_cast<int>(std::floor(AgentClimb / CellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(AgentRadius / CellSize));
    // The margin is 5 + 3 = 8 cells, so the grid is 80 cells wide for a 64-cell tile. Without it,
    // erosion and the ledge filter would treat the tile's edge as the end of the floor and open
    // gaps between neighbouring tiles.
    const int border = walkableRadius + 3;
    const int side = TileSize + 2 * border;
    const float tileWorld = TileSize * CellSize;
    float lo[3] = {bmin[0] + tx * tileWorld - border * CellSize, bmin[1], bmin[2] + ty * tileWorld - border * CellSize};
    float hi[3] = {bmin[0] + (tx + 1) * tileWorld + border * CellSize, bmax[1],
                   bmin[2] + (ty + 1) * tileWorld + border * CellSize};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, side, side, lo, hi, CellSize, CellHeight);
    rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                         static_cast<int>(tris.size() / 3), *solid, walkableClimb);
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    // Cells on the rim of a floor, with nothing beside them, stop being walkable here.
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    // Pulls the walkable area in by the agent radius so that a path for the agent's centre keeps
    // its body on the floor. The 2 m corridor is left with a strip of about 1 m at most.
    rcErodeWalkableArea(&ctx, walkableRadius, *chf);
    rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
    // The border is cut off again here, so the layers measure 64 by 64 cells and their dimensions
    // fit the header's single-byte fields.
    rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *lset);
    for (int i = 0; i < lset->nlayers; ++i) {
      const rcHeightfieldLayer& layer = lset->layers[i];
      dtTileCacheLayerHeader header{};
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      header.ty = ty;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      unsigned char* data = nullptr;
      int size = 0;
      // Allocates the buffer and copies the header and the layer arrays into it, which is why the
      // layer set can be freed after the loop.
      dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size);
      out.emplace_back(data, size);
    }
    rcFreeHeightfieldLayerSet(lset);
    rcFreeCompactHeightfield(chf);
  }

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  float bmin[3], bmax[3];
  // The tile cache stores pointers to these three, so they have to live as long as it does.
  dtTileCacheAlloc alloc;
  PlainCompressor compressor;
  Process process;
  dtTileCache* tileCache = nullptr;
};

// --- The wrapped side: the same floors as scene objects, baked by a surface. ------------------

struct WrappedLevel {
  // Declaration order matters: the scene and the navigation system are both initialised from the
  // runtime, and destruction runs the other way round.
  Engine::Runtime runtime;
  Engine::Scene& scene = runtime.CreateScene("Bench");
  Engine::NavigationSystem nav{runtime};

  WrappedLevel() {
    for (const Floor& floor : Floors) {
      auto& go = Engine::GameObject::CreateInScene(scene, "Floor");
      // Here the transform carries the offset that the raw side bakes into its vertices, so the
      // world geometry is the same.
      go.transform().SetPosition(floor.center);
      go.AddComponent<Engine::MeshFilter>().mesh = Mesh::Box(floor.size);
      go.AddComponent<Engine::NavMeshModifier>();
    }
    auto& surface = Engine::GameObject::CreateInScene(scene, "Navigation").AddComponent<Engine::NavMeshSurface>();
    Engine::NavMeshBuildSettings s;
    s.cellSize = CellSize;
    s.cellHeight = CellHeight;
    s.agentRadius = AgentRadius;
    s.agentHeight = AgentHeight;
    s.agentMaxClimb = AgentClimb;
    s.tileSize = TileSize;
    // The settings have to be in place before the bake below, which must use the same cell, agent
    // and tile sizes as the raw side for the timings to compare.
    surface.SetBuildSettings(s);
    surface.BuildNavMesh();
  }
  // Runs before any member is destroyed, so the navigation system still exists during the
  // shutdown.
  ~WrappedLevel() { runtime.Shutdown(); }
};

void BM_PathQuery100_Raw(benchmark::State& state) {
  RawLevel level;
  const std::vector<glm::vec3> points = QueryPoints();
  dtQueryFilter filter;
  filter.setIncludeFlags(0xffff);
  // Half extents of the box searched around a point. The query points keep at least 1 m from the
  // room walls, outside the 0.5 m that erosion removes.
  const float extents[3] = {1.2f, 2.0f, 1.2f};
  dtPolyRef polys[512];
  float straight[256 * 3];
  size_t corners = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      const glm::vec3 a = points[static_cast<size_t>(2 * i)], b = points[static_cast<size_t>(2 * i + 1)];
      dtPolyRef startRef = 0, endRef = 0;
      float start[3], end[3];
      // Passing the address of x relies on glm::vec3 being three consecutive floats. The snapped
      // point and polygon reference found here are what the path search takes, not the original
      // position.
      level.query->findNearestPoly(&a.x, extents, &filter, &startRef, start);
      level.query->findNearestPoly(&b.x, extents, &filter, &endRef, end);
      int count = 0, ncorners = 0;
      level.query->findPath(startRef, endRef, start, end, &filter, polys, &count, 512);
      level.query->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &ncorners, 256);
      corners += static_cast<size_t>(ncorners);
    }
    benchmark::DoNotOptimize(corners);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  // Mean corners per iteration, that is, per 100 queries. The wrapped benchmark reports the same
  // counter, so differing values show that the two sides did not find the same paths.
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery100_Raw)->Unit(benchmark::kMicrosecond);

void BM_PathQuery100_Wrapped(benchmark::State& state) {
  WrappedLevel level;
  const std::vector<glm::vec3> points = QueryPoints();
  // One path object serves all queries, so its construction is not part of the measured time.
  Engine::NavMeshPath path;
  size_t corners = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      Engine::NavMesh::CalculatePath(points[static_cast<size_t>(2 * i)], points[static_cast<size_t>(2 * i + 1)],
                                     Engine::NavMesh::AllAreas, path);
      corners += path.Corners().size();
    }
    benchmark::DoNotOptimize(corners);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathQuery100_Wrapped)->Unit(benchmark::kMicrosecond);

// Sixteen agents start in a grid in room A bound for room B; every 240 frames they turn back,
// so the measured frames are all walking, avoiding and queuing at the doorway.
constexpr int Agents = 16;
// At the crowd's 1/60 s step a leg lasts 4 s, in which an agent at 3.5 m/s covers at most 14 m.
// The goals lie at least 14.5 m from the starts along x, so nobody arrives on the first leg.
constexpr int FramesPerLeg = 240;
// A 4 by 4 grid with 2.5 m spacing: i % 4 picks the column along x and i / 4 the row along z.
// Agent 5 starts at x = -1.5, z = -1.25.
glm::vec3 AgentStart(int i) { return {-4.0f + 2.5f * static_cast<float>(i % 4), 0.0f, -3.75f + 2.5f * static_cast<float>(i / 4)}; }
glm::vec3 AgentGoal(int i, bool toB) {
  return toB ? glm::vec3(12.0f + 2.0f * static_cast<float>(i % 4), 0.0f, -3.0f + 2.0f * static_cast<float>(i / 4))
             : AgentStart(i);
}

void BM_Agents16Frame_Raw(benchmark::State& state) {
  RawLevel level;
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, AgentRadius, level.mesh);
  // Copies preset 0, changes four values and stores the result in slot 3, which the agents select
  // through obstacleAvoidanceType below.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 3;
  avoidance.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(3, &avoidance);
  // The agents use filter 0 because params is zero-initialised.
  crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
  dtCrowdAgentParams params{};
  params.radius = AgentRadius;
  params.height = AgentHeight;
  params.maxAcceleration = 8.0f;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = AgentRadius * 12.0f;
  params.pathOptimizationRange = AgentRadius * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 3;
  const float extents[3] = {1.2f, 2.0f, 1.2f};
  // Uses i as the crowd's agent index. That holds because a new crowd fills its slots from 0 and
  // no agent is ever removed.
  auto send = [&](bool toB) {
    for (int i = 0; i < Agents; ++i) {
      const glm::vec3 goal = AgentGoal(i, toB);
      dtPolyRef ref = 0;
      float nearest[3];
      level.query->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
      crowd->requestMoveTarget(i, ref, nearest);
    }
  };
  for (int i = 0; i < Agents; ++i) {
    const glm::vec3 at = AgentStart(i);
    crowd->addAgent(&at.x, &params);
  }
  // Must follow the additions, since adding an agent resets its move target.
  send(true);
  long frame = 0;
  bool toB = true;
  for (auto _ : state) {
    // The increment comes first, so the first turn happens on frame 240 and not on the first one.
    // Issuing the requests is untimed, but the path searches they cause run inside the crowd
    // update and are measured.
    if (++frame % FramesPerLeg == 0) {
      state.PauseTiming();
      toB = !toB;
      send(toB);
      state.ResumeTiming();
    }
    crowd->update(1.0f / 60.0f, nullptr);
  }
  // The crowd works on the level's mesh, so it is released before the level goes out of scope.
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_Agents16Frame_Raw)->Unit(benchmark::kMicrosecond);

void BM_Agents16Frame_Wrapped(benchmark::State& state) {
  WrappedLevel level;
  // Plain pointers to components that belong to the scene objects; the vector does not own them.
  std::vector<Engine::NavMeshAgent*> agents;
  for (int i = 0; i < Agents; ++i) {
    auto& go = Engine::GameObject::CreateInScene(level.scene, "Agent");
    go.transform().SetPosition(AgentStart(i));
    agents.push_back(&go.AddComponent<Engine::NavMeshAgent>());
  }
  auto send = [&](bool toB) {
    for (int i = 0; i < Agents; ++i) agents[static_cast<size_t>(i)]->SetDestination(AgentGoal(i, toB));
  };
  send(true);
  level.runtime.Step();  // sets the frame's delta that the system reads
  long frame = 0;
  bool toB = true;
  for (auto _ : state) {
    if (++frame % FramesPerLeg == 0) {
      state.PauseTiming();
      toB = !toB;
      send(toB);
      state.ResumeTiming();
    }
    // Called directly rather than through a runtime step, so the timing covers the navigation
    // system alone, the counterpart of the raw crowd update.
    level.nav.FrameUpdate();
  }
}
BENCHMARK(BM_Agents16Frame_Wrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
