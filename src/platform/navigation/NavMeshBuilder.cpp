/*
 * Turns tagged scene objects into compressed tile-cache layers in three stages. CollectSources
 * copies geometry into world-space sources, Prepare merges these into flat arrays with an area and
 * bounds per triangle, and RasterizeTile voxelises one tile of the result with Recast. No state is
 * kept between calls, and RasterizeTile only reads the merged geometry, so one Prepare serves the
 * whole grid. Both need the same sanitized settings, since the divisions and byte-sized header
 * fields rely on their ranges.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourAlloc.h>
#include <DetourStatus.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/mesh/MeshFilter.h"

namespace Engine {

namespace {

// The modifier that decides how `object` bakes: its own, else the nearest one above that applies
// to children. Disabled modifiers do not count.
const NavMeshModifier* EffectiveModifier(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const auto* modifier = t->gameObject().GetComponent<NavMeshModifier>();
    if (!modifier || !modifier->Enabled()) continue;
    if (t == &object.transform() || modifier->ApplyToChildren()) return modifier;
    // The nearest enabled modifier above settles the matter: if it does not apply to children, the
    // walk ends here and modifiers further up are not consulted.
    return nullptr;
  }
  return nullptr;
}

void AddMesh(const GameObject& object, const Mesh& mesh, int area, std::vector<NavMeshBuildSource>& out) {
  NavMeshBuildSource source;
  source.name = object.Name();
  source.area = area;
  const glm::mat4 world = object.transform().LocalToWorldMatrix();
  source.vertices.reserve(mesh.vertices.size());
  for (const glm::vec3& v : mesh.vertices) source.vertices.push_back(glm::vec3(world * glm::vec4(v, 1.0f)));
  // This is a copy, so turning the winding below leaves the shared mesh as it was.
  source.indices = mesh.indices;
  // A mirroring transform turns the winding over; turn it back so floors still face up.
  if (glm::determinant(glm::mat3(world)) < 0.0f)
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) std::swap(source.indices[i + 1], source.indices[i + 2]);
  out.push_back(std::move(source));
}

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDeleter {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void NavMeshBuilder::CollectSources(const std::vector<GameObject*>& roots, std::vector<NavMeshBuildSource>& out) {
  for (GameObject* root : roots) {
    if (!root) continue;
    root->VisitHierarchy(
        [&](GameObject& object) {
          // The lookup is made per object, so an object's own enabled modifier overrides one
          // inherited from above. With neither, the object stays out of the bake.
          const NavMeshModifier* modifier = EffectiveModifier(object);
          if (!modifier || modifier->IgnoreFromBuild()) return;
          const int area = modifier->EffectiveArea();
          // The drawn mesh when there is one; else the solid colliders stand for the geometry.
          const auto* filter = object.GetComponent<MeshFilter>();
          if (filter && filter->mesh) {
            AddMesh(object, *filter->mesh, area, out);
            // Stopping here keeps an object with a drawn mesh from being added a second time
            // through its colliders.
            return;
          }
          // Each solid collider becomes a source of its own, so one object can contribute several
          // under the same name.
          for (const BoxCollider* box : object.GetComponents<BoxCollider>())
            if (box->Enabled() && !box->IsTrigger()) AddMesh(object, *Mesh::Box(box->Size(), box->Center()), area, out);
          for (const MeshCollider* collider : object.GetComponents<MeshCollider>())
            if (collider->Enabled() && !collider->IsTrigger() && collider->SharedMesh())
              AddMesh(object, *collider->SharedMesh(), area, out);
        },
        false);
  }
}

bool NavMeshBuilder::Geometry::HasWalkable() const {
  return std::any_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; });
}

// Replaces whatever `out` held. Bad triangles are left out, while steep or Not Walkable ones stay
// in with area 0, because they still block the space they fill.
void NavMeshBuilder::Prepare(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& settings,
                             Geometry& out) {
  out = Geometry{};
  const float walkableY = std::cos(glm::radians(settings.agentMaxSlope));
  bool anyVertex = false;
  for (const NavMeshBuildSource& source : sources) {
    // Indices are local to a source and must be shifted into the merged array: after a first
    // source of 8 vertices, index 2 of the next becomes 10.
    const int base = static_cast<int>(out.vertices.size() / 3);
    // The bounds start inside out, so a source without a single finite vertex is recognised below
    // by smin.x > smax.x and adds no bounds.
    glm::vec3 smin(INFINITY), smax(-INFINITY);
    size_t skipped = 0;
    for (const glm::vec3& v : source.vertices) {
      // Non-finite vertices are copied too, since dropping one would shift the indices of those
      // after it. Only the bounds leave them out.
      out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
      if (!Finite(v)) continue;
      smin = glm::min(smin, v);
      smax = glm::max(smax, v);
    }
    const size_t count = source.vertices.size();
    // Testing i + 2 ignores an incomplete triple at the end of the index list.
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
      const uint32_t ia = source.indices[i], ib = source.indices[i + 1], ic = source.indices[i + 2];
      if (ia >= count || ib >= count || ic >= count) {
        ++skipped;
        continue;
      }
      const glm::vec3 a = source.vertices[ia], b = source.vertices[ib], c = source.vertices[ic];
      if (!Finite(a) || !Finite(b) || !Finite(c)) {
        ++skipped;
        continue;
      }
      const glm::vec3 n = glm::cross(b - a, c - a);
      const float length = glm::length(n);
      // Dropping slivers here also keeps the division by length below away from zero. They are not
      // counted as skipped.
      if (length <= 1e-12f) continue;  // degenerate: covers no cell
      // n.y / length is the cosine of the slope. At 45 degrees the limit is about 0.707, so 0.8 is
      // walkable and 0.6 is not. A triangle facing down has a negative value and fails too.
      const bool walkable = source.area != NavMeshAreas::NotWalkable && n.y / length > walkableY;
      out.triangles.insert(out.triangles.end(),
                           {base + static_cast<int>(ia), base + static_cast<int>(ib), base + static_cast<int>(ic)});
      // The shift by one keeps authored area 0 apart from RC_NULL_AREA, which is 0 in Recast.
      out.areas.push_back(walkable ? static_cast<unsigned char>(source.area + 1) : RC_NULL_AREA);
      out.triMin.push_back(glm::min(a, glm::min(b, c)));
      out.triMax.push_back(glm::max(a, glm::max(b, c)));
    }
    if (skipped)
      Debug::LogWarning(fmt::format("{}: {} triangle(s) with out-of-range indices or non-finite vertices left out "
                                    "of the navigation mesh",
                                    source.name, skipped));
    if (smin.x > smax.x) continue;
    if (source.area == NavMeshAreas::NotWalkable) {
      // What blocks is the axis-aligned box around the whole source, so a rotated or hollow shape
      // blocks more than its own surface.
      out.blockMin.push_back(smin);
      out.blockMax.push_back(smax);
    }
    // The first bounds are taken as they are. Merging them with the initial zeros would stretch
    // the grid to the world origin.
    out.bmin = anyVertex ? glm::min(out.bmin, smin) : smin;
    out.bmax = anyVertex ? glm::max(out.bmax, smax) : smax;
    anyVertex = true;
  }
}

// Returns true without adding a layer when the tile is empty, and false when a Recast or Detour
// step fails. Layers appended before a failure stay in `out`, and the caller has to free them.
bool NavMeshBuilder::RasterizeTile(const Geometry& g, const NavMeshBuildSettings& s, int tx, int ty,
                                   dtTileCacheCompressor& compressor, std::vector<Layer>& out) {
  const float cs = s.cellSize, ch = s.cellHeight;
  // Rounding goes against the agent: height and radius up, climb down. The default settings give
  // 20 cells of height, 4 of climb and 3 of radius.
  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  const int border = s.BorderCells();
  const int side = s.tileSize + 2 * border;
  const float tileWorld = s.TileWorldSize();

  // The box reaches past the tile by the border on x and z. With the defaults that is 6 cells of
  // 1/6, so tile 0 starts one unit before g.bmin. Height is shared by all tiles.
  float bmin[3] = {g.bmin.x + static_cast<float>(tx) * tileWorld - static_cast<float>(border) * cs, g.bmin.y,
                   g.bmin.z + static_cast<float>(ty) * tileWorld - static_cast<float>(border) * cs};
  float bmax[3] = {g.bmin.x + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(border) * cs, g.bmax.y,
                   g.bmin.z + static_cast<float>(ty + 1) * tileWorld + static_cast<float>(border) * cs};

  // False switches off the context's logging and timers.
  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, side, side, bmin, bmax, cs, ch)) return false;

  bool any = false;
  for (size_t t = 0; t < g.areas.size(); ++t) {
    const glm::vec3& lo = g.triMin[t];
    const glm::vec3& hi = g.triMax[t];
    // Only x and z are compared, because a tile spans the full height of the level.
    if (hi.x < bmin[0] || lo.x > bmax[0] || hi.z < bmin[2] || lo.z > bmax[2]) continue;
    const int* tri = &g.triangles[t * 3];
    rcRasterizeTriangle(&ctx, &g.vertices[static_cast<size_t>(tri[0]) * 3], &g.vertices[static_cast<size_t>(tri[1]) * 3],
                        &g.vertices[static_cast<size_t>(tri[2]) * 3], g.areas[t], *solid, walkableClimb);
    any = true;
  }
  if (!any) return true;

  // This filter can make spans walkable again, so it runs before the two that take walkability
  // away.
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) return false;
  solid.reset();

  // Not Walkable wins over any walkable surface it overlaps, and is eroded around like a wall.
  for (size_t i = 0; i < g.blockMin.size(); ++i) {
    // A flat source has a box of no thickness. One cell height either way lets it take in the
    // floor spans at its level: 0 to 0 becomes -0.1 to 0.1 with the defaults.
    float lo[3] = {g.blockMin[i].x, g.blockMin[i].y - ch, g.blockMin[i].z};
    float hi[3] = {g.blockMax[i].x, g.blockMax[i].y + ch, g.blockMax[i].z};
    if (hi[0] < bmin[0] || lo[0] > bmax[0] || hi[2] < bmin[2] || lo[2] > bmax[2]) continue;
    rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *chf);
  }
  if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *chf)) return false;

  std::unique_ptr<rcHeightfieldLayerSet, LayerSetDeleter> layers(rcAllocHeightfieldLayerSet());
  // Recast cuts the border off again here, so a layer is tileSize cells wide, and overlapping
  // floors come out as separate layers.
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, border, walkableHeight, *layers)) return false;

  for (int i = 0; i < layers->nlayers; ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    header.tlayer = i;
    for (int k = 0; k < 3; ++k) {
      header.bmin[k] = layer.bmin[k];
      header.bmax[k] = layer.bmax[k];
    }
    // The narrowing casts hold because Sanitized() keeps the side, border included, within 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    Layer built;
    const dtStatus status =
        dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &built.data, &built.size);
    if (dtStatusFailed(status)) return false;
    // The copy carries only the pointer, so ownership of the buffer moves to whoever holds `out`.
    out.push_back(built);
  }
  return true;
}

}  // namespace Engine
