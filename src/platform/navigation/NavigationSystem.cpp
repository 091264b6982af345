/*
 * Bakes or loads the navigation mesh, cuts obstacle holes in it and moves agents over it with a
 * Detour crowd. FrameUpdate drives it: registrations are tidied, links and obstacles applied, a
 * changed mesh version noticed, and then agents go through Prepare, the crowd step and Finish.
 * Plan finds a whole path but splits it at off-mesh links into stretches; the crowd walks one
 * stretch at a time, and the code here carries the agent over the link between two. Crowd and mesh
 * data are dropped together, because the crowd points into the mesh and crowd indices, polygon
 * refs and hole refs mean nothing without them.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/OffMeshLink.h"

namespace Engine {

namespace {

// The system that components reach through Current(). A later constructor takes the place over,
// and a destructor gives it up just when it still holds it.
NavigationSystem* current = nullptr;

glm::vec3 ToVec(const float* p) { return glm::vec3(p[0], p[1], p[2]); }
void Copy(float* out, glm::vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
float Distance2D(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Crowding (see NavigationSystem.h): neighbours counted within kNearRadii of an agent's radius.
constexpr int kCrowdedAt = 4;
// The gap between the two limits stops flicker: an agent becomes crowded at 4 near neighbours and
// stays so until 2 are left, so with 3 it keeps whichever state it had.
constexpr int kSpaciousAt = 2;
constexpr float kNearRadii = 4.0f;
// In agent radii: an agent of radius 0.5 looks 6 units around itself when free and 2 when crowded.
constexpr float kQueryRadii = 12.0f;
constexpr int kCrowdedPattern = 0;  // the low-quality sampling pattern

// The crowd and the mesh work with the feet, the Transform sits the base offset above them.
// Subtract this going into the crowd and add it coming out.
glm::vec3 Up(const NavMeshAgent& agent) { return glm::vec3(0.0f, agent.BaseOffset(), 0.0f); }

// Distance to the end of the crowd's stretch, when its corners reach that far; otherwise -1.
float CornerEstimate(const dtCrowdAgent& ca) {
  // No corners but a valid target means the straight line will do; with the target still being
  // worked out there is no estimate.
  if (ca.ncorners == 0)
    return ca.targetState == DT_CROWDAGENT_TARGET_VALID ? glm::distance(ToVec(ca.npos), ToVec(ca.targetPos)) : -1.0f;
  // Without the end flag on the last corner the list was cut short of the target, and the sum
  // would come out too small.
  if (!(ca.cornerFlags[ca.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1.0f;
  float d = glm::distance(ToVec(ca.npos), ToVec(ca.cornerVerts));
  for (int i = 1; i < ca.ncorners; ++i) d += glm::distance(ToVec(&ca.cornerVerts[(i - 1) * 3]), ToVec(&ca.cornerVerts[i * 3]));
  return d;
}

}  // namespace

NavigationSystem::NavigationSystem(Runtime& runtime, NavigationOptions opts) : runtime(runtime), options(opts) {
  // At least 1 each: a plan budget of 0 would leave pending agents waiting for good.
  options.maxAgents = std::max(1, options.maxAgents);
  options.maxPlansPerUpdate = std::max(1, options.maxPlansPerUpdate);
  current = this;
  runtime.AddSystem(*this);
  sceneLoaded = runtime.SceneLoaded.Add([this](Scene& scene, LoadSceneMode) { OnSceneLoaded(scene); });
  // Components enabled before the system existed join now.
  for (auto* link : runtime.FindObjectsOfType<OffMeshLink>())
    if (link->IsActiveAndEnabled()) Register(*link);
  // Register ignores a component it already holds, so one that joined by another way is not listed
  // twice.
  for (auto* obstacle : runtime.FindObjectsOfType<NavMeshObstacle>())
    if (obstacle->IsActiveAndEnabled()) Register(*obstacle);
  for (auto* agent : runtime.FindObjectsOfType<NavMeshAgent>())
    if (agent->IsActiveAndEnabled()) Register(*agent);
}

NavigationSystem::~NavigationSystem() {
  // Components can outlive the system, so their back pointers are cut here; their own
  // unregistering then finds null and does not call into a dead object.
  for (NavMeshAgent* agent : agents) {
    agent->system = nullptr;
    agent->crowdIndex = -1;
  }
  for (NavMeshObstacle* obstacle : obstacles) {
    obstacle->system = nullptr;
    obstacle->carveRef = 0;
  }
  for (auto& link : links)
    if (OffMeshLink* owner = link.owner.Get()) {
      owner->system = nullptr;
      owner->linkId = 0;
    }
  for (OffMeshLink* link : waitingLinks) link->system = nullptr;
  // The crowd goes before the data, since it holds a pointer to the mesh that the data owns.
  dtFreeCrowd(crowd);
  crowd = nullptr;
  data.reset();
  runtime.RemoveSystem(*this);
  if (current == this) current = nullptr;
}

NavigationSystem* NavigationSystem::Current() { return current; }

// ---------------------------------------------------------------------------------------------
// Baking

void NavigationSystem::OnSceneLoaded(Scene& scene) {
  std::vector<NavMeshSurface*> found;
  for (GameObject* root : scene.GetRootGameObjects())
    for (NavMeshSurface* s : root->GetComponentsInChildren<NavMeshSurface>())
      if (s->IsActiveAndEnabled()) found.push_back(s);
  // A scene without an active surface leaves the live mesh as it is, so loading an extra scene
  // does not wipe it.
  if (found.empty()) return;
  if (found.size() > 1)
    Debug::LogWarning(fmt::format("Scene '{}' has {} NavMeshSurfaces; only '{}' is baked", scene.Name(), found.size(),
                                  found.front()->Name()));
  Build(*found.front());
}

void NavigationSystem::OnSceneUnloading(Scene& scene) {
  // Null when the mesh came from the Build that takes loose sources: such a mesh belongs to no
  // scene and stays when one unloads.
  const NavMeshSurface* s = surface.Get();
  if (s && s->gameObject().GetScene() == &scene) Clear();
}

bool NavigationSystem::Build(NavMeshSurface& source) {
  std::vector<GameObject*> roots;
  if (source.Collect() == CollectObjects::Children) {
    roots.push_back(&source.gameObject());
  } else {
    for (Scene* scene : runtime.LoadedScenes())
      for (GameObject* root : scene->GetRootGameObjects()) roots.push_back(root);
  }
  std::vector<NavMeshBuildSource> sources;
  NavMeshBuilder::CollectSources(roots, sources);
  // The scene name goes into the cache slot, so surfaces of the same name in two scenes do not
  // overwrite each other's bake.
  const Scene* scene = source.gameObject().GetScene();
  const bool built =
      Build(source.BuildSettings(), sources, source.Name(), fmt::format("{}/{}", scene ? scene->Name() : "", source.Name()));
  // Must follow the bake, because the Build called above runs Clear, which sets surface to null.
  surface = built ? &source : nullptr;
  return built;
}

void NavigationSystem::SetBakeCache(const std::filesystem::path& folder) {
  // An empty folder turns caching off. The choice counts from the next Build; the live mesh is not
  // touched.
  if (folder.empty()) bakeCache.reset();
  else bakeCache.emplace(folder);
}

bool NavigationSystem::Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
                             std::string_view owner, std::string_view cacheName) {
  // The old mesh goes first, so a failed bake leaves no mesh rather than a stale one. The new data
  // stays in a local until it is built, and data remains null on the early return.
  Clear();
  auto fresh = std::make_unique<NavMeshData>(areas, links);
  const NavMeshBakeCache* cache = bakeCache ? &*bakeCache : nullptr;
  if (!fresh->Build(settings, sources, owner, options.maxObstacles, cache, cacheName.empty() ? owner : cacheName))
    return false;
  data = std::move(fresh);
  // Taken now so that the next FrameUpdate does not mistake the bake itself for a change and plan
  // the paths again.
  seenVersion = data->Version();
  MakeCrowd();
  for (const auto& link : links) {
    if (link.id == 0) continue;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    data->TileOf(link.start, sx, sy);
    data->TileOf(link.end, ex, ey);
    // Detour joins a link's end to its own tile or a direct neighbour. A start in tile 2 and an
    // end in tile 4 differ by 2 and get the warning; tiles 2 and 3 pass.
    if (std::abs(sx - ex) > 1 || std::abs(sy - ey) > 1)
      Debug::LogWarning(fmt::format("{}: the link's ends lie more than a tile apart and cannot be joined; raise the "
                                    "surface's 'tileSize'",
                                    link.owner ? link.owner->Name() : std::string("OffMeshLink")));
  }
  // The new mesh has no holes yet; the next UpdateObstacles cuts them.
  for (NavMeshObstacle* obstacle : obstacles) obstacle->shapeDirty = true;
  for (NavMeshAgent* agent : agents) {
    // Clear dropped the path but left hasDestination, so an agent that was sent somewhere plans
    // again on the new mesh once it has been placed.
    const bool wanted = agent->hasDestination;
    Place(*agent, agent->transform().Position() - Up(*agent));
    if (wanted && agent->crowdIndex >= 0) agent->pathPending = true;
  }
  return true;
}

void NavigationSystem::Clear() {
  // Same order as in the destructor: crowd first, then the mesh it points to.
  dtFreeCrowd(crowd);
  crowd = nullptr;
  data.reset();
  surface = nullptr;
  // Filter slots live inside the crowd, so their masks are forgotten with it.
  filterCount = 0;
  // Drops what refers to the old mesh or crowd. The destination and hasDestination survive on
  // purpose: Build uses them to start the agents again.
  for (NavMeshAgent* agent : agents) {
    agent->crowdIndex = -1;
    agent->pathPending = false;
    agent->hasPath = false;
    agent->onLink = false;
    agent->linkData = OffMeshLinkData{};
    agent->steps.clear();
  }
  // These refs belonged to the tile cache that was just destroyed. They are zeroed rather than
  // removed, and the queue of released holes is emptied below for the same reason: used on the
  // next mesh they could name another obstacle's hole.
  for (NavMeshObstacle* obstacle : obstacles) {
    obstacle->carveRef = 0;
    obstacle->standIn = -1;
  }
  releasedHoles.clear();
}

void NavigationSystem::MakeCrowd() {
  dtFreeCrowd(crowd);
  crowd = dtAllocCrowd();
  // The crowd sizes its neighbour grid from the largest radius. The floor of 0.1 keeps the cells
  // from shrinking to nothing when the radii are 0.
  float maxRadius = std::max(data->Settings().agentRadius, 0.1f);
  for (NavMeshAgent* agent : agents) maxRadius = std::max(maxRadius, agent->radius);
  if (!crowd || !crowd->init(options.maxAgents, maxRadius, data->Mesh())) {
    Debug::LogError("Navigation: the crowd could not be set up; agents will not move");
    dtFreeCrowd(crowd);
    crowd = nullptr;
    return;
  }
  // Sampling patterns from coarse to fine, one per avoidance quality.
  const struct {
    unsigned char divs, rings, depth;
  } patterns[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    // Copying slot 0 keeps Detour's defaults for the fields not set here. That slot is itself
    // rewritten in the first pass, which is harmless as the later passes set the same four fields
    // again.
    dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = patterns[i].divs;
    params.adaptiveRings = patterns[i].rings;
    params.adaptiveDepth = patterns[i].depth;
    crowd->setObstacleAvoidanceParams(i, &params);
  }
  // The new crowd's filter slots are unclaimed; FilterFor hands them out again as masks are asked
  // for.
  filterCount = 0;
  filterGeneration = areas.Generation();
}

// ---------------------------------------------------------------------------------------------
// Areas and filters

void NavigationSystem::SetAreaCost(int area, float cost) {
  if (!NavMeshAreas::IsValid(area)) {
    Debug::LogWarning(fmt::format("NavMesh.SetAreaCost: {} is not an area number (0..31)", area));
    return;
  }
  // The search guesses the rest of a way by its straight length, so a cost below 1 would make the
  // guess too high and the path found might not be the cheapest. The finite test comes first
  // because a NaN would pass the comparison.
  if (!std::isfinite(cost) || cost < 1.0f) {
    Debug::LogWarning(fmt::format("NavMesh.SetAreaCost: cost {} of area {} is below 1; using 1", cost, area));
    cost = 1.0f;
  }
  areas.SetCost(area, cost);
}

float NavigationSystem::GetAreaCost(int area) const {
  return NavMeshAreas::IsValid(area) ? areas.Cost(area) : 0.0f;
}

int NavigationSystem::FilterFor(int areaMask) {
  // The crowd has a fixed number of filters, so agents with equal masks share a slot. The index is
  // what goes into queryFilterType.
  for (int i = 0; i < filterCount; ++i)
    if (filterMasks[i] == areaMask) return i;
  if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    if (!warnedFull)
      Debug::LogWarning(fmt::format("Navigation: more than {} different agent area masks; the extra ones walk with "
                                    "mask {}",
                                    DT_CROWD_MAX_QUERY_FILTER_TYPE, filterMasks[0]));
    warnedFull = true;
    // With the slots used up the agent walks by the first mask registered, which may not be its
    // own.
    return 0;
  }
  const int index = filterCount++;
  filterMasks[index] = areaMask;
  // The last argument is false here and true in Plan: the whole path may cross links, but the
  // crowd must not route over them by itself, as the crossing is done by EnterLink and Finish.
  if (crowd) areas.Fill(*crowd->getEditableFilter(index), static_cast<uint32_t>(areaMask), false);
  return index;
}

void NavigationSystem::RefreshFilters() {
  // Filters are filled copies of the area costs, so they are refilled when the areas' generation
  // has moved on and left alone otherwise.
  if (!crowd || filterGeneration == areas.Generation()) return;
  filterGeneration = areas.Generation();
  for (int i = 0; i < filterCount; ++i)
    areas.Fill(*crowd->getEditableFilter(i), static_cast<uint32_t>(filterMasks[i]), false);
}

// ---------------------------------------------------------------------------------------------
// Registration

void NavigationSystem::Register(NavMeshAgent& agent) {
  if (agent.system == this) return;
  agent.system = this;
  agent.crowdIndex = -1;
  agents.Add(agent);
  // Without a mesh the agent is just listed; Build places it later.
  if (data) Place(agent, agent.transform().Position() - Up(agent));
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  if (agent.system != this) return;
  // Comes before the system pointer and the list entry go, so that no crowd member is left without
  // an owner.
  RemoveFromCrowd(agent);
  agents.Remove(agent);
  agent.system = nullptr;
  agent.pathPending = false;
  agent.hasPath = false;
  agent.onLink = false;
  agent.linkData = OffMeshLinkData{};
}

void NavigationSystem::Register(NavMeshObstacle& obstacle) {
  if (obstacle.system == this) return;
  obstacle.system = this;
  obstacle.carveRef = 0;
  obstacle.shapeDirty = true;
  // An obstacle that has not moved yet counts as resting.
  obstacle.resting = true;
  obstacle.stillTime = 0.0f;
  // The anchor is the present spot, so an obstacle spawned anywhere does not count as having moved
  // there and may carve on the next update.
  obstacle.anchor = obstacle.transform().Position();
  obstacle.anchorRotation = obstacle.transform().Rotation();
  obstacle.standIn = -1;
  obstacle.seen = false;
  obstacles.Add(obstacle);
}

void NavigationSystem::Unregister(NavMeshObstacle& obstacle) {
  if (obstacle.system != this) return;
  RemoveStandIn(obstacle);
  // The hole is queued rather than removed at once; UpdateObstacles hands the queue to the mesh on
  // its next run.
  if (obstacle.carveRef) releasedHoles.push_back(obstacle.carveRef);
  obstacle.carveRef = 0;
  obstacles.Remove(obstacle);
  obstacle.system = nullptr;
}

void NavigationSystem::ReadLink(const OffMeshLink& link, NavMeshLinkRecord& record) {
  record.start = link.startTransform->Position();
  record.end = link.endTransform->Position();
  record.biDirectional = link.biDirectional;
  record.activated = link.activated;
  record.area = link.area;
  // A negative override means none. Otherwise the link takes a private area slot, kept over later
  // reads, so its cost does not touch other links of the same area. When no slot is free costSlot
  // stays -1 and DetourArea() falls back to the link's area.
  if (link.costOverride >= 0.0f) {
    if (record.costSlot < 0) record.costSlot = areas.AllocateCostSlot();
    if (record.costSlot < 0)
      Debug::LogWarning(fmt::format("{}: too many links override their cost; this one uses its area's", link.Name()));
    else
      areas.SetCost(record.costSlot, std::max(link.costOverride, 1.0f));
  } else if (record.costSlot >= 0) {
    // The override was taken back, so the slot is returned for other links to use.
    areas.FreeCostSlot(record.costSlot);
    record.costSlot = -1;
  }
}

void NavigationSystem::Register(OffMeshLink& link) {
  if (link.system == this) return;
  link.system = this;
  link.linkId = 0;
  link.warnedEnds = false;
  // A link built in code gets its ends after it is enabled: it joins the mesh once it has both.
  if (!Stamp(link)) waitingLinks.push_back(&link);
}

bool NavigationSystem::Stamp(OffMeshLink& link) {
  // Answers whether the link is in the mesh: true if it was stamped before, false while an end is
  // missing.
  if (link.linkId || !link.startTransform || !link.endTransform) return link.linkId != 0;
  NavMeshLinkRecord record;
  record.id = nextLinkId++;
  record.owner = &link;
  ReadLink(link, record);
  // The size before push_back is the index the new record gets.
  linkSlots[record.id] = links.size();
  links.push_back(record);
  link.linkId = record.id;
  // The link may come from the waiting list or straight from Register; erasing is harmless when it
  // is not in the list.
  waitingLinks.erase(std::remove(waitingLinks.begin(), waitingLinks.end(), &link), waitingLinks.end());
  // Links are stamped while a tile is built, so the start's tile must be built again, and after
  // the record is in the list.
  if (data) data->RebuildTilesAt(record.start);
  return true;
}

void NavigationSystem::StampWaitingLinks() {
  for (size_t i = 0; i < waitingLinks.size();) {
    OffMeshLink& link = *waitingLinks[i];
    // The index stays put because the next waiting link has slid into this slot; stepping on would
    // skip it.
    if (Stamp(link)) continue;  // it left the list
    // One warning per registration, since this loop runs each frame while an end is missing.
    if (!link.warnedEnds) {
      link.warnedEnds = true;
      Debug::LogWarning(fmt::format("{}: '{}' is not set; the link is left out", link.Name(),
                                    link.startTransform ? "endTransform" : "startTransform"));
    }
    ++i;
  }
}

void NavigationSystem::Unregister(OffMeshLink& link) {
  if (link.system != this) return;
  waitingLinks.erase(std::remove(waitingLinks.begin(), waitingLinks.end(), &link), waitingLinks.end());
  if (auto slot = linkSlots.find(link.linkId); slot != linkSlots.end()) {
    NavMeshLinkRecord& record = links[slot->second];
    linkSlots.erase(slot);
    // Copied first: the record is blanked below, yet the rebuild needs to know which tile held the
    // link.
    const glm::vec3 start = record.start;
    areas.FreeCostSlot(record.costSlot);
    // Blanking instead of erasing keeps the indices stored in linkSlots right for the other links.
    record = NavMeshLinkRecord{};  // id 0: left out of tiles and lookups until compacted
    deadLinks++;
    if (data) data->RebuildTilesAt(start);
  }
  link.system = nullptr;
  link.linkId = 0;
}

// The pointer leads into the links vector, so it must not be kept across a Stamp or a compaction,
// which can move the records.
NavMeshLinkRecord* NavigationSystem::FindLink(int id) {
  auto slot = linkSlots.find(id);
  return slot == linkSlots.end() ? nullptr : &links[slot->second];
}

const NavMeshLinkRecord* NavigationSystem::FindLink(int id) const {
  auto slot = linkSlots.find(id);
  return slot == linkSlots.end() ? nullptr : &links[slot->second];
}

void NavigationSystem::CompactRegistrations() {
  agents.Compact();
  obstacles.Compact();
  if (deadLinks == 0) return;
  links.erase(std::remove_if(links.begin(), links.end(), [](const NavMeshLinkRecord& r) { return r.id == 0; }),
              links.end());
  linkSlots.clear();
  // Erasing shifts the records behind a gap, so the map is made anew. With ids 1, 2, 3 and 2 dead,
  // id 3 moves from index 2 to 1.
  for (size_t i = 0; i < links.size(); ++i) linkSlots[links[i].id] = i;
  deadLinks = 0;
}

void NavigationSystem::LinkStateChanged(OffMeshLink& link) {
  NavMeshLinkRecord* record = FindLink(link.linkId);
  if (!record) return;
  const glm::vec3 start = record->start, end = record->end;
  ReadLink(link, *record);
  record->start = start;  // the ends move only through LinkShapeChanged
  record->end = end;
  // Area and flags are written onto the standing polygon, which spares a tile rebuild.
  if (data) data->ApplyLinkState(*record);
}

void NavigationSystem::LinkShapeChanged(OffMeshLink& link) {
  // Not stamped yet: the change may have supplied the missing end, so try now.
  if (!link.linkId) {
    Stamp(link);
    return;
  }
  NavMeshLinkRecord* record = FindLink(link.linkId);
  if (!record || !link.startTransform || !link.endTransform) return;
  // Kept before ReadLink overwrites it. The old tile must be rebuilt to lose the link and the new
  // one to gain it, and both rebuilds have to see the updated record.
  const glm::vec3 oldStart = record->start;
  ReadLink(link, *record);
  if (!data) return;
  data->RebuildTilesAt(oldStart);
  data->RebuildTilesAt(record->start);
}

bool NavigationSystem::LinkOccupied(const OffMeshLink& link) const {
  for (const NavMeshAgent* agent : agents)
    if (agent->onLink && agent->linkData.offMeshLink.Get() == &link) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Agents

void NavigationSystem::FillParams(const NavMeshAgent& agent, float maxSpeed, dtCrowdAgentParams& p) {
  p = dtCrowdAgentParams{};
  p.radius = agent.radius;
  p.height = agent.height;
  p.maxAcceleration = agent.acceleration;
  p.maxSpeed = maxSpeed;
  // The floor of 0.05 keeps the ranges above zero for an agent of radius 0.
  const float reach = std::max(agent.radius, 0.05f);
  // A crowded agent looks less far, which keeps the neighbour and avoidance work down just where
  // there are many agents.
  p.collisionQueryRange = reach * (agent.crowded ? kNearRadii : kQueryRadii);
  p.pathOptimizationRange = reach * 30.0f;
  p.separationWeight = 0.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // The enum value less one is the index of a pattern set up in MakeCrowd; a crowded agent drops
    // to pattern 0.
    const int own = static_cast<int>(agent.obstacleAvoidanceType) - 1;
    p.obstacleAvoidanceType = static_cast<unsigned char>(agent.crowded ? std::min(own, kCrowdedPattern) : own);
  }
  // May claim a new filter slot for the mask, so filling parameters can change the crowd's
  // filters.
  p.queryFilterType = static_cast<unsigned char>(FilterFor(agent.areaMask));
  p.userData = const_cast<NavMeshAgent*>(&agent);
}

bool NavigationSystem::UpdateCrowding(NavMeshAgent& agent, const dtCrowdAgent& ca) {
  // Equals the query range that FillParams gives a crowded agent, so its shortened view still
  // covers the neighbours counted here.
  const float near = kNearRadii * std::max(agent.radius, 0.05f);
  int count = 0;
  for (int i = 0; i < ca.nneis; ++i) count += ca.neis[i].dist <= near * near ? 1 : 0;  // squared distances
  const bool crowded = agent.crowded ? count > kSpaciousAt : count >= kCrowdedAt;
  if (crowded == agent.crowded) return false;
  agent.crowded = crowded;
  // True tells Prepare to send the parameters again, as range and pattern depend on this state.
  return true;
}

glm::vec3 NavigationSystem::PlacementExtents(const NavMeshAgent& agent) const {
  // Wide agents reach further: at least four radii across and one height up and down, or the
  // mesh's own extents where those are larger.
  return glm::max(data->QueryExtents(), glm::vec3(2.0f * agent.radius, agent.height, 2.0f * agent.radius));
}

bool NavigationSystem::Place(NavMeshAgent& agent, glm::vec3 feet) {
  // Noted before anything can fail. Together with placementVersion it lets Prepare skip the search
  // until the agent moves or the mesh changes.
  agent.lastPlacementTry = feet;
  if (!data || !crowd) return false;
  agent.placementVersion = data->Version();
  glm::vec3 nearest;
  const dtQueryFilter* filter = crowd->getFilter(FilterFor(agent.areaMask));
  const dtPolyRef ref = data->FindNearest(feet, PlacementExtents(agent), *filter, nearest);
  if (!ref) return false;
  agent.crowded = false;
  dtCrowdAgentParams params;
  FillParams(agent, agent.speed, params);
  const int index = crowd->addAgent(&nearest.x, &params);
  if (index < 0) {
    Debug::LogWarning(fmt::format("{}: the crowd is full ({} agents); this agent does not move", agent.Name(),
                                  options.maxAgents));
    return false;
  }
  agent.crowdIndex = index;
  // The parameters just sent are current, so Prepare need not send them again.
  agent.appliedVersion = agent.paramsVersion;
  if (agent.updatePosition) WriteTransform(agent, nearest);
  return true;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
  if (crowd && agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
  agent.crowdIndex = -1;
}

void NavigationSystem::Teleport(NavMeshAgent& agent, dtPolyRef ref, glm::vec3 position) {
  dtCrowdAgent* ca = crowd->getEditableAgent(agent.crowdIndex);
  // Corridor, boundary, corners and neighbours all describe the old place and would steer the next
  // step wrongly, so they are reset together. The move target is lost as well: the caller must ask
  // for a stretch or a new plan afterwards if the agent is to go on.
  crowd->resetMoveTarget(agent.crowdIndex);
  ca->corridor.reset(ref, &position.x);
  ca->boundary.reset();
  Copy(ca->npos, position);
  dtVset(ca->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ca->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ca->dvel, 0.0f, 0.0f, 0.0f);
  ca->ncorners = 0;
  ca->nneis = 0;
  ca->topologyOptTime = 0.0f;
  ca->targetReplanTime = 0.0f;
  ca->state = DT_CROWDAGENT_STATE_WALKING;
  agent.approaching = false;
  agent.approachVelocity = glm::vec3(0.0f);
}

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent& agent) const {
  return crowd && agent.crowdIndex >= 0 ? crowd->getAgent(agent.crowdIndex) : nullptr;
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, glm::vec3 target) {
  if (agent.crowdIndex < 0) {
    Debug::LogError(fmt::format(
        "{}: \"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
        agent.Name()));
    return false;
  }
  // A NaN or infinite target would go straight into the polygon search.
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    Debug::LogWarning(fmt::format("{}: SetDestination was given a non-finite point; ignored", agent.Name()));
    return false;
  }
  agent.destination = target;
  agent.hasDestination = true;
  // Nothing is searched here: Prepare plans when the frame's budget allows, and RemainingDistance
  // answers infinity until then. A second call before that replaces the target and costs one plan.
  agent.pathPending = true;
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent.approaching = false;
  agent.approachVelocity = glm::vec3(0.0f);
  agent.pathPending = false;
  agent.hasPath = false;
  // Unlike Clear this forgets the destination too, so a later bake does not set the agent going
  // again.
  agent.hasDestination = false;
  agent.arrived = false;
  agent.onLink = false;
  agent.linkData = OffMeshLinkData{};
  agent.steps.clear();
  agent.path.ClearCorners();
  agent.pathStatus = NavMeshPathStatus::PathInvalid;
  agent.estimate = -1.0f;
  if (crowd && agent.crowdIndex >= 0) crowd->resetMoveTarget(agent.crowdIndex);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, glm::vec3 position) {
  if (!data || !crowd) return false;
  glm::vec3 nearest;
  const dtQueryFilter* filter = crowd->getFilter(FilterFor(agent.areaMask));
  const dtPolyRef ref = data->FindNearest(position - Up(agent), PlacementExtents(agent), *filter, nearest);
  // Nothing has been changed up to here, so a warp to a point away from the mesh leaves the agent
  // and its path as they were.
  if (!ref) return false;
  ResetPath(agent);
  // An agent that had no place on the mesh joins the crowd here instead.
  if (agent.crowdIndex < 0) return Place(agent, nearest);
  Teleport(agent, ref, nearest);
  if (agent.updatePosition) WriteTransform(agent, nearest);
  return true;
}

void NavigationSystem::SetNextPosition(NavMeshAgent& agent, glm::vec3 position) {
  if (!crowd || agent.crowdIndex < 0) return;
  dtCrowdAgent* ca = crowd->getEditableAgent(agent.crowdIndex);
  const glm::vec3 feet = position - Up(agent);
  // The corridor slides the point along the surface, so a position beyond the edge ends at the
  // edge; the result is read back instead of the wish.
  ca->corridor.movePosition(&feet.x, data->Query(), crowd->getFilter(ca->params.queryFilterType));
  dtVcopy(ca->npos, ca->corridor.getPos());
  if (agent.updatePosition) WriteTransform(agent, ToVec(ca->npos));
}

void NavigationSystem::SetVelocity(NavMeshAgent& agent, glm::vec3 velocity) {
  if (!crowd || agent.crowdIndex < 0) return;
  dtCrowdAgent* ca = crowd->getEditableAgent(agent.crowdIndex);
  // The crowd accelerates from vel, so this is a starting value that steering changes again in the
  // next step.
  Copy(ca->vel, velocity);
  Copy(ca->nvel, velocity);
}

bool NavigationSystem::CalculatePath(const NavMeshAgent& agent, glm::vec3 target, NavMeshPath& result) {
  if (!data) {
    result.ClearCorners();
    return false;
  }
  const dtCrowdAgent* ca = CrowdAgent(agent);
  // The crowd's position counts first: with updatePosition off the Transform may be somewhere
  // else.
  const glm::vec3 from = ca ? ToVec(ca->npos) : agent.transform().Position() - Up(agent);
  return data->CalculatePath(from, target, static_cast<uint32_t>(agent.areaMask), result);
}

void NavigationSystem::Plan(NavMeshAgent& agent) {
  // Cleared before the search, so a plan that fails is not tried again each frame.
  agent.pathPending = false;
  agent.arrived = false;
  agent.approaching = false;
  agent.approachVelocity = glm::vec3(0.0f);
  agent.onLink = false;
  agent.linkData = OffMeshLinkData{};
  agent.steps.clear();
  agent.step = 0;
  agent.estimate = -1.0f;
  // Failure drops the path but leaves destination and hasDestination, so a later bake can try
  // again.
  auto fail = [&] {
    agent.hasPath = false;
    agent.pathStatus = NavMeshPathStatus::PathInvalid;
    agent.path.ClearCorners();
    crowd->resetMoveTarget(agent.crowdIndex);
  };
  const dtCrowdAgent* ca = crowd->getAgent(agent.crowdIndex);
  dtNavMeshQuery* query = data->Query();
  areas.Fill(scratchFilter, static_cast<uint32_t>(agent.areaMask), true);
  glm::vec3 start = ToVec(ca->npos);
  // The corridor's first polygon saves a search. If it is stale or the filter refuses it, the
  // nearest polygon is taken and start moves onto it.
  dtPolyRef startRef = ca->corridor.getFirstPoly();
  if (!query->isValidPolyRef(startRef, &scratchFilter))
    startRef = data->FindNearest(start, PlacementExtents(agent), scratchFilter, start);
  glm::vec3 end;
  const dtPolyRef endRef = data->FindNearest(agent.destination, PlacementExtents(agent), scratchFilter, end);
  if (!startRef || !endRef) return fail();

  bool partial = false;
  // end goes in by value as the target and comes back through the reference: for a partial path it
  // becomes the reachable point, which the code below then uses.
  const int count =
      data->FindPath(startRef, endRef, start, end, scratchFilter, scratchPolys, NavMeshData::MaxPathPolys, end, partial);
  if (count == 0) return fail();
  int corners = 0;
  // A corner buffer that fills up still counts as success, so a long path may keep just its first
  // MaxCorners corners.
  if (dtStatusFailed(query->findStraightPath(&start.x, &end.x, scratchPolys, count, scratchPoints, scratchFlags,
                                             scratchRefs, &corners, NavMeshData::MaxCorners)))
    return fail();
  agent.pathStatus = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  agent.path.Assign(scratchPoints, corners, agent.pathStatus);

  const float total = agent.path.Length();
  // Starts at 1 because crossing a link needs the polygon before it.
  for (int k = 1; k < count; ++k) {
    const int linkId = data->LinkIdOf(scratchPolys[k]);
    if (linkId < 0) continue;
    NavMeshAgent::LinkStep s;
    s.before = scratchPolys[k - 1];
    s.poly = scratchPolys[k];
    s.linkId = linkId;
    // The polygon before the link decides the direction, so start and end are swapped when a
    // two-way link is walked backwards.
    data->Mesh()->getOffMeshConnectionPolyEndPoints(s.before, s.poly, &s.start.x, &s.end.x);
    float along = 0.0f;
    // tail is the way left from the link's start, crossing included. This straight-line guess
    // stands when the link is missing from the corners, as in a list that was cut off.
    s.tail = glm::distance(s.start, s.end) + glm::distance(s.end, end);
    for (int j = 0; j < corners; ++j) {
      if (j > 0) along += glm::distance(agent.path.Corners()[j - 1], agent.path.Corners()[j]);
      if (scratchRefs[j] == s.poly && (scratchFlags[j] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) {
        // The exact value: on a path of 20 with the link's corner 8 along, tail is 12.
        s.tail = total - along;
        break;
      }
    }
    agent.steps.push_back(s);
  }
  agent.targetRef = scratchPolys[count - 1];
  agent.targetPos = end;
  agent.hasPath = true;
  RequestStretch(agent);
}

void NavigationSystem::RequestStretch(NavMeshAgent& agent) {
  agent.estimate = -1.0f;
  agent.approaching = false;
  // With two links there are three stretches: steps 0 and 1 lead to the starts of the links, and
  // step 2, equal to steps.size(), leads to the target.
  if (agent.step < agent.steps.size()) {
    const NavMeshAgent::LinkStep& s = agent.steps[agent.step];
    crowd->requestMoveTarget(agent.crowdIndex, s.before, &s.start.x);
  } else {
    crowd->requestMoveTarget(agent.crowdIndex, agent.targetRef, &agent.targetPos.x);
  }
}

void NavigationSystem::Halt(NavMeshAgent& agent) {
  dtCrowdAgent* ca = crowd->getEditableAgent(agent.crowdIndex);
  // Dropping the target alone would let the agent drift on, so the velocities are zeroed with it.
  crowd->resetMoveTarget(agent.crowdIndex);
  dtVset(ca->vel, 0.0f, 0.0f, 0.0f);
  dtVset(ca->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ca->dvel, 0.0f, 0.0f, 0.0f);
}

void NavigationSystem::EnterLink(NavMeshAgent& agent) {
  const NavMeshAgent::LinkStep& s = agent.steps[agent.step];
  // The link may have been unregistered since the plan; the area then comes from the polygon and
  // the owner is null.
  const NavMeshLinkRecord* record = FindLink(s.linkId);
  agent.onLink = true;
  agent.linkProgress = 0.0f;
  // Where the agent stands now, which can differ slightly from the link's start; Finish walks this
  // gap first.
  agent.linkFrom = ToVec(crowd->getAgent(agent.crowdIndex)->npos);
  agent.linkData = OffMeshLinkData{};
  agent.linkData.startPos = s.start;
  agent.linkData.endPos = s.end;
  agent.linkData.area = record ? record->area : data->AreaOf(s.poly);
  agent.linkData.offMeshLink = record ? record->owner : nullptr;
  agent.linkData.activated = record ? record->activated : true;
  agent.linkData.valid = true;
  // The crowd member waits here while Finish moves the Transform across; Teleport brings it over
  // at the end.
  Halt(agent);
}

void NavigationSystem::CompleteOffMeshLink(NavMeshAgent& agent) {
  // This can be called at a moment when the agent is on no link, so each thing used below is
  // checked.
  if (!agent.onLink || !crowd || agent.crowdIndex < 0 || agent.step >= agent.steps.size()) return;
  // Read before the step is advanced, which would make it the end of the next link.
  const glm::vec3 end = agent.steps[agent.step].end;
  agent.onLink = false;
  agent.linkData = OffMeshLinkData{};
  agent.step++;
  glm::vec3 nearest;
  const dtQueryFilter* filter = crowd->getFilter(crowd->getAgent(agent.crowdIndex)->params.queryFilterType);
  const dtPolyRef ref = data->FindNearest(end, PlacementExtents(agent), *filter, nearest);
  if (!ref) {
    // The far end is gone (carved, rebuilt): plan again from where the agent stands.
    agent.pathPending = agent.hasDestination;
    return;
  }
  Teleport(agent, ref, nearest);
  if (agent.updatePosition) WriteTransform(agent, nearest);
  // Teleport dropped the move target, so the next stretch is requested after it.
  RequestStretch(agent);
}

void NavigationSystem::Arrive(NavMeshAgent& agent) {
  // hasPath stays true. Prepare holds the speed at zero while arrived is set, and a changed mesh
  // does not send the agent off again.
  agent.arrived = true;
  agent.approaching = false;
  agent.approachVelocity = glm::vec3(0.0f);
  agent.estimate = std::min(agent.estimate, agent.stoppingDistance);
  Halt(agent);
}

void NavigationSystem::BeginApproach(NavMeshAgent& agent) {
  const dtCrowdAgent* ca = crowd->getAgent(agent.crowdIndex);
  agent.approachCount = 0;
  // Copied because Halt below drops the target these corners belong to.
  for (int i = 0; i < ca->ncorners && i < NavMeshAgent::MaxApproachCorners; ++i)
    agent.approachCorners[agent.approachCount++] = ToVec(&ca->cornerVerts[i * 3]);
  // Without corners the agent heads straight for the end of its stretch, a link's start or the
  // target.
  if (agent.approachCount == 0) {
    const bool toLink = agent.step < agent.steps.size();
    agent.approachCorners[agent.approachCount++] = toLink ? agent.steps[agent.step].start : agent.targetPos;
  }
  // Must be read before Halt zeroes the velocity, or the agent would start the last bit from rest.
  agent.approachSpeed = std::hypot(ca->vel[0], ca->vel[2]);
  agent.approaching = true;
  Halt(agent);
}

bool NavigationSystem::Approach(NavMeshAgent& agent, float stopAt, bool brake, float dt) {
  dtCrowdAgent* ca = crowd->getEditableAgent(agent.crowdIndex);
  const glm::vec3 from = ToVec(ca->npos);
  float remaining = 0.0f;
  glm::vec3 at = from;
  for (int i = 0; i < agent.approachCount; ++i) {
    remaining += glm::distance(at, agent.approachCorners[i]);
    at = agent.approachCorners[i];
  }
  // The way left before the stopping distance; negative when the agent is already inside it, and
  // the clamps below then keep it still.
  const float room = remaining - stopAt;
  const float wanted = agent.isStopped ? 0.0f : agent.speed;
  const float change = agent.acceleration * dt;
  // Speed moves toward the wanted one by acceleration times dt: from 2 toward 3.5 with
  // acceleration 8 and dt 0.02 it becomes 2.16. A stopped agent slows to 0 the same way.
  float v = agent.approachSpeed < wanted ? std::min(agent.approachSpeed + change, wanted)
                                         : std::max(agent.approachSpeed - change, wanted);
  // The highest speed from which it can still stop in the room left: acceleration 8 and room 0.25
  // allow the root of 4, so 2.
  if (brake) v = std::min(v, std::sqrt(2.0f * agent.acceleration * std::max(room, 0.0f)));
  // Capped at the room, so a long frame cannot carry the agent past its stopping point.
  const float travel = std::clamp(v * dt, 0.0f, std::max(room, 0.0f));
  // Walk the corners by `travel`, then let the corridor keep the point on the mesh.
  glm::vec3 to = from;
  float left = travel;
  int first = 0;
  // With 0.3 to go and a corner 0.2 away, the agent passes that corner and walks 0.1 toward the
  // next.
  while (first < agent.approachCount && left > 0.0f) {
    const glm::vec3 corner = agent.approachCorners[first];
    const float length = glm::distance(to, corner);
    if (length > left) {
      to += (corner - to) * (left / length);
      left = 0.0f;
      break;
    }
    to = corner;
    left -= length;
    ++first;
  }
  if (first > 0) {
    // Passed corners are shifted out. Copying forward is right here, as the destination lies
    // before the source.
    std::copy(agent.approachCorners + first, agent.approachCorners + agent.approachCount, agent.approachCorners);
    agent.approachCount -= first;
  }
  ca->corridor.movePosition(&to.x, data->Query(), crowd->getFilter(ca->params.queryFilterType));
  dtVcopy(ca->npos, ca->corridor.getPos());
  agent.approachSpeed = v;
  // Measured from the way really covered, which the corridor may have shortened, rather than from
  // v.
  agent.approachVelocity = dt > 0.0f ? (ToVec(ca->npos) - from) / dt : glm::vec3(0.0f);
  agent.estimate = std::max(remaining - travel, 0.0f);
  // True once the room is used up, with a small allowance for rounding; also at once when the
  // agent began inside its stopping distance.
  return room - travel <= 1e-4f;
}

void NavigationSystem::WriteTransform(NavMeshAgent& agent, glm::vec3 feet) {
  const glm::vec3 position = feet + Up(agent);
  // An agent at rest does not touch its Transform.
  if (position != agent.written) agent.transform().SetPosition(position);
  // What the Transform reads back (rounded through its parents) is what later frames compare to.
  agent.written = agent.transform().Position();
}

void NavigationSystem::SyncTransform(NavMeshAgent& agent) {
  if (const dtCrowdAgent* ca = CrowdAgent(agent)) WriteTransform(agent, ToVec(ca->npos));
}

void NavigationSystem::Turn(NavMeshAgent& agent, glm::vec3 velocity, float dt) {
  // Below a speed of 0.001 the direction is noise and the agent would twitch.
  if (velocity.x * velocity.x + velocity.z * velocity.z < 1e-6f) return;
  Transform& t = agent.transform();
  const glm::vec3 forward = t.Forward();
  const float facing = std::atan2(forward.x, forward.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  // Wraps the difference into half a turn either way, so the agent turns the short way: facing 170
  // degrees and wanting -170 gives +20, not -340.
  float delta = std::remainder(wanted - facing, 2.0f * glm::pi<float>());
  // At 120 degrees a second and dt 0.02 the turn is at most 2.4 degrees.
  const float maxStep = glm::radians(agent.angularSpeed) * dt;
  delta = std::clamp(delta, -maxStep, maxStep);
  if (std::abs(delta) < 1e-7f) return;
  // The rotation is built from the yaw alone, so tilt set by others is lost whenever the agent
  // turns.
  t.SetRotation(glm::angleAxis(facing + delta, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NavigationSystem::Prepare(NavMeshAgent& agent, int& budget) {
  if (agent.crowdIndex < 0) {
    const glm::vec3 feet = agent.transform().Position() - Up(agent);
    // Searching again makes sense just when the mesh has changed or the agent has moved since the
    // last try.
    if (agent.placementVersion != data->Version() || glm::distance(feet, agent.lastPlacementTry) > 1e-3f)
      Place(agent, feet);
    if (agent.crowdIndex < 0) return;
  }
  // A Transform moved by someone else carries the agent with it.
  if (agent.updatePosition && !agent.onLink && glm::distance(agent.transform().Position(), agent.written) > 1e-4f) {
    glm::vec3 nearest;
    const dtQueryFilter* filter = crowd->getFilter(FilterFor(agent.areaMask));
    const dtPolyRef ref =
        data->FindNearest(agent.transform().Position() - Up(agent), PlacementExtents(agent), *filter, nearest);
    if (ref) {
      Teleport(agent, ref, nearest);
      // Takes the new position as known; otherwise the same move would be noticed again next
      // frame.
      agent.written = agent.transform().Position();
      // The old path began elsewhere, so it is planned again from the new place.
      if (agent.hasPath && !agent.pathPending) agent.pathPending = true;
    }
  }
  // The budget is shared by the agents of a frame. Those left over stay pending and get their turn
  // in a later one.
  if (agent.pathPending && budget > 0) {
    Plan(agent);
    --budget;
  }
  float maxSpeed = agent.speed;
  // These states are moved by Finish or stand still, so the crowd must not push them along with a
  // speed of its own.
  if (agent.hasPath && (agent.isStopped || agent.onLink || agent.arrived || agent.approaching)) {
    maxSpeed = 0.0f;
  } else if (agent.hasPath && agent.autoBraking && agent.step == agent.steps.size() && agent.estimate >= 0.0f) {
    // Brake so as to come to rest at the stopping distance. Within two radii of the end the crowd
    // already scales speed down by distance; divide that out rather than brake twice.
    const float room = std::max(agent.estimate - agent.stoppingDistance, 0.0f);
    // With acceleration 8, radius 0.5, estimate 0.5 and stopping distance 0.25, the braking speed
    // is 2 and eased is 0.5, so 4 is sent (if speed allows) and the crowd halves it back to 2.
    const float eased = std::min(agent.estimate / (2.0f * std::max(agent.radius, 0.05f)), 1.0f);
    maxSpeed = std::min(agent.speed, std::sqrt(2.0f * agent.acceleration * room) / std::max(eased, 1e-3f));
  }
  const dtCrowdAgent* ca = crowd->getAgent(agent.crowdIndex);
  const bool recounted = UpdateCrowding(agent, *ca);
  // Parameters go to the crowd just when something differs, such as the braking speed, which
  // changes from frame to frame near the end.
  if (recounted || agent.appliedVersion != agent.paramsVersion || ca->params.maxSpeed != maxSpeed) {
    dtCrowdAgentParams params;
    FillParams(agent, maxSpeed, params);
    crowd->updateAgentParameters(agent.crowdIndex, &params);
    agent.appliedVersion = agent.paramsVersion;
  }
}

void NavigationSystem::Finish(NavMeshAgent& agent, float dt) {
  if (agent.crowdIndex < 0) return;
  const dtCrowdAgent* ca = crowd->getAgent(agent.crowdIndex);
  if (ca->state == DT_CROWDAGENT_STATE_INVALID) {
    // The mesh went from under it: it waits to be placed again, then plans afresh.
    RemoveFromCrowd(agent);
    // Read before hasPath is cleared: an agent that was under way plans again once it has been
    // placed.
    agent.pathPending = agent.hasDestination && agent.hasPath;
    agent.hasPath = false;
    agent.approaching = false;
    return;
  }
  if (agent.onLink) {
    // Without automatic crossing the agent waits at the link until CompleteOffMeshLink is called.
    if (!agent.autoTraverseOffMeshLink) return;
    // Along the link at walking speed: first onto its start, then across.
    const OffMeshLinkData& link = agent.linkData;
    const float approach = glm::distance(agent.linkFrom, link.startPos);
    const float across = glm::distance(link.startPos, link.endPos);
    // Progress counts both legs together: with 0.1 to the start, 4 across and a speed of 3.5, the
    // crossing ends after about 1.17 seconds.
    agent.linkProgress += agent.speed * dt;
    if (agent.linkProgress >= approach + across) {
      CompleteOffMeshLink(agent);
      return;
    }
    glm::vec3 at;
    // When this holds approach is above 0, so the division is sound; a link of no length is
    // handled in the other branch.
    if (agent.linkProgress < approach)
      at = glm::mix(agent.linkFrom, link.startPos, agent.linkProgress / approach);
    else
      at = glm::mix(link.startPos, link.endPos, across > 0.0f ? (agent.linkProgress - approach) / across : 1.0f);
    if (agent.updatePosition) WriteTransform(agent, at);
    return;
  }
  if (agent.hasPath && !agent.arrived && !agent.pathPending) {
    // The crowd eases agents toward the end of a stretch and its avoidance keeps them off the
    // mesh edge, so an end on an edge is never quite reached. The last stretch of a radius is
    // walked here instead: accelerating, braking to rest at the stopping distance with
    // autoBraking, or halting there without.
    const bool toLink = agent.step < agent.steps.size();
    // A link has to be reached itself, so the stopping distance counts for the final target alone.
    const float stopAt = toLink ? 0.0f : agent.stoppingDistance;
    if (!agent.approaching && !agent.isStopped) {
      agent.estimate = CornerEstimate(*ca);
      // -1 means the end is not in sight yet. With radius 0.5 and stopping distance 1 the
      // hand-over comes at 1.5.
      if (agent.estimate >= 0.0f && agent.estimate <= stopAt + std::max(agent.radius, 0.05f)) BeginApproach(agent);
    }
    // No braking toward a link: the agent keeps its pace into the crossing.
    if (agent.approaching && Approach(agent, stopAt, agent.autoBraking && !toLink, dt)) {
      if (toLink) EnterLink(agent);
      else Arrive(agent);
    }
    // The crowd could not reach the end of the stretch; with autoRepath the whole path is searched
    // again.
    if (ca->targetState == DT_CROWDAGENT_TARGET_FAILED && !agent.approaching && agent.autoRepath)
      agent.pathPending = true;
  }
  if (agent.updatePosition) WriteTransform(agent, ToVec(ca->npos));
  if (agent.updateRotation && !agent.onLink) Turn(agent, agent.Velocity(), dt);
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
  // Infinity rather than 0, so code that waits for a small distance does not take a new order for
  // an arrival.
  if (agent.pathPending) return std::numeric_limits<float>::infinity();
  if (!agent.hasPath) return 0.0f;
  const dtCrowdAgent* ca = CrowdAgent(agent);
  const glm::vec3 at = ca ? ToVec(ca->npos) : agent.transform().Position() - Up(agent);
  if (agent.onLink && agent.step < agent.steps.size()) {
    const NavMeshAgent::LinkStep& s = agent.steps[agent.step];
    // tail counts from the link's start, so the crossing is taken off and the part still to cross
    // added. With a tail of 12 and a crossing of 4, an agent at the far end has 8 left.
    return glm::distance(at, s.end) + std::max(s.tail - glm::distance(s.start, s.end), 0.0f);
  }
  if (agent.arrived || !ca) {
    // Halting snapped it to its stopping distance; only a push since then makes it farther.
    const float d = glm::distance(at, agent.targetPos);
    // Within the allowance the answer is capped at the stopping distance, so a test against that
    // distance holds in spite of rounding.
    return agent.arrived && d <= agent.stoppingDistance + 1e-3f ? std::min(d, agent.stoppingDistance) : d;
  }
  const bool toLink = agent.step < agent.steps.size();
  const float tail = toLink ? agent.steps[agent.step].tail : 0.0f;
  if (agent.estimate >= 0.0f) return agent.estimate + tail;
  // The crowd has not planned the stretch yet: the straight line is the best guess.
  if (ca->targetState != DT_CROWDAGENT_TARGET_VALID)
    return glm::distance(at, toLink ? agent.steps[agent.step].start : agent.targetPos) + tail;
  // The stretch runs beyond the crowd's corners: measure it along the corridor.
  int corners = 0;
  const dtPathCorridor& corridor = ca->corridor;
  // Walks the corridor the crowd has now, from the agent to the end of this stretch; the links and
  // stretches after it come in through tail.
  if (dtStatusFailed(data->Query()->findStraightPath(ca->npos, corridor.getTarget(), corridor.getPath(),
                                                     corridor.getPathCount(), scratchPoints, nullptr, nullptr,
                                                     &corners, NavMeshData::MaxCorners)))
    return std::numeric_limits<float>::infinity();
  float d = corners > 0 ? glm::distance(at, ToVec(scratchPoints)) : 0.0f;
  for (int i = 1; i < corners; ++i) d += glm::distance(ToVec(&scratchPoints[(i - 1) * 3]), ToVec(&scratchPoints[i * 3]));
  return d + tail;
}

// ---------------------------------------------------------------------------------------------
// Obstacles

void NavigationSystem::Carve(NavMeshObstacle& obstacle) {
  // The old hole is taken out before the new one is added. Both are queued, and the Update at the
  // end of UpdateObstacles works them off together.
  if (obstacle.carveRef) data->RemoveObstacle(obstacle.carveRef);
  obstacle.carveRef = 0;
  obstacle.shapeDirty = false;
  const NavMeshBuildSettings& s = data->Settings();
  const Transform& t = obstacle.transform();
  // Mirrored objects have negative scales; sizes need the absolute value.
  const glm::vec3 scale = glm::abs(t.LossyScale());
  const glm::vec3 center = t.TransformPoint(obstacle.center);
  // Detour carves the footprint as given: widen it by the agent the mesh was baked for, and reach
  // down an agent's height so that nobody walks beneath it either.
  const float grow = s.agentRadius;
  const float reachDown = s.agentHeight;
  glm::vec3 lo, hi;
  if (obstacle.shape == NavMeshObstacleShape::Capsule) {
    const float r = obstacle.radius * std::max(scale.x, scale.z);
    // A capsule is no shorter than its two round ends, so its height is at least twice its radius.
    const float h = std::max(obstacle.height * scale.y, 2.0f * r);
    // With centre height 1, obstacle height 2, agent height 2 and cell height 0.1, the cylinder
    // runs from -2 to 2.1.
    const glm::vec3 bottom = center - glm::vec3(0.0f, h * 0.5f + reachDown, 0.0f);
    obstacle.carveRef = data->AddCylinderObstacle(bottom, r + grow, h + reachDown + s.cellHeight);
    lo = bottom - glm::vec3(r + grow, 0.0f, r + grow);
    hi = bottom + glm::vec3(r + grow, h + reachDown, r + grow);
  } else {
    const glm::vec3 half = glm::abs(obstacle.size * scale) * 0.5f;
    const glm::vec3 up = t.Up();
    // A box obstacle can turn about the vertical alone. This lets through a tilt of up to about
    // 2.5 degrees, and a box standing on its head.
    if (std::abs(up.y) > 0.999f) {
      const glm::vec3 right = t.Right();
      // A turn by yaw takes the x axis to (cos, 0, -sin), hence the minus sign.
      const float yaw = std::atan2(-right.z, right.x);
      const glm::vec3 grown = half + glm::vec3(grow, (reachDown + s.cellHeight) * 0.5f, grow);
      // Half the height and the middle are shifted together so that just the bottom reaches down:
      // a half height of 0.5, agent height 2 and cell height 0.1 span from 2.5 below the centre to
      // 0.6 above it.
      const glm::vec3 mid = center + glm::vec3(0.0f, (s.cellHeight - reachDown) * 0.5f, 0.0f);
      obstacle.carveRef = data->AddBoxObstacle(mid, grown, yaw);
      // About the root of 2: a circle that holds the box at whatever yaw, used below just to count
      // tiles.
      const float r = 1.41f * std::max(grown.x, grown.z);
      lo = mid - glm::vec3(r, grown.y, r);
      hi = mid + glm::vec3(r, grown.y, r);
    } else {
      // Tilted: carve the world bounds of the box.
      lo = glm::vec3(INFINITY);
      hi = glm::vec3(-INFINITY);
      for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 is +x, -y, +z.
        const glm::vec3 corner = obstacle.center + obstacle.size * 0.5f *
                                                       glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                                                 (i & 4) ? 1.0f : -1.0f);
        const glm::vec3 world = t.TransformPoint(corner);
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
      }
      lo -= glm::vec3(grow, reachDown, grow);
      hi += glm::vec3(grow, s.cellHeight, grow);
      obstacle.carveRef = data->AddAabbObstacle(lo, hi);
    }
  }
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  data->TileOf(lo, x0, y0);
  data->TileOf(hi, x1, y1);
  // Counts the tiles under the bounds: from tile 1 to tile 3 both ways makes 9. The tile cache
  // keeps a fixed number of touched tiles per obstacle.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > DT_MAX_TOUCHED_TILES)
    Debug::LogWarning(fmt::format("{}: the obstacle spans more than {} tiles and carves only some of them; raise the "
                                  "surface's 'tileSize'",
                                  obstacle.Name(), DT_MAX_TOUCHED_TILES));
  if (!obstacle.carveRef)
    Debug::LogWarning(fmt::format("{}: the obstacle could not carve (too many obstacles)", obstacle.Name()));
}

void NavigationSystem::RemoveStandIn(NavMeshObstacle& obstacle) {
  if (crowd && obstacle.standIn >= 0) crowd->removeAgent(obstacle.standIn);
  obstacle.standIn = -1;
  obstacle.seen = false;
}

// An obstacle without a hole is a crowd member that never steers: a disc as wide as its
// footprint, put where the obstacle is every frame and moving as it moves, so that agents give
// way to it (avoidance) and are pushed off it (collision).
void NavigationSystem::UpdateStandIn(NavMeshObstacle& obstacle, float dt) {
  // The hole already keeps agents away, and a disc on top of it would push them off its rim.
  if (!crowd || obstacle.carveRef) return RemoveStandIn(obstacle);
  const Transform& t = obstacle.transform();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  const glm::vec3 center = t.TransformPoint(obstacle.center);
  float radius = 0.0f, height = 0.0f;
  if (obstacle.shape == NavMeshObstacleShape::Capsule) {
    radius = obstacle.radius * std::max(scale.x, scale.z);
    height = std::max(obstacle.height * scale.y, 2.0f * radius);
  } else {
    const glm::vec3 size = glm::abs(obstacle.size * scale);
    radius = 0.5f * std::max(size.x, size.z);
    height = size.y;
  }
  const glm::vec3 feet = center - glm::vec3(0.0f, 0.5f * height, 0.0f);
  glm::vec3 nearest;
  const glm::vec3 reach = data->QueryExtents() + glm::vec3(radius, 0.5f * height, radius);
  const dtPolyRef ref = data->FindNearest(feet, reach, *crowd->getFilter(FilterFor(NavMesh::AllAreas)), nearest);
  // Nothing to avoid when the obstacle is away from the mesh or has no width; it is tried again on
  // the next update.
  if (!ref || radius <= 0.0f) return RemoveStandIn(obstacle);
  glm::vec3 velocity(0.0f);
  // Needs an earlier centre and time that has passed. A move of 0.1 in 0.02 seconds gives a
  // velocity of 5.
  if (obstacle.seen && dt > 0.0f) velocity = (center - obstacle.lastCenter) / dt;
  velocity.y = 0.0f;
  obstacle.lastCenter = center;
  obstacle.seen = true;
  // The zeroed fields matter: with a top speed of 0 and no update flags the crowd does not steer
  // this member.
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = std::max(height, 0.1f);
  p.collisionQueryRange = radius * 4.0f;
  p.pathOptimizationRange = radius * 4.0f;
  p.queryFilterType = static_cast<unsigned char>(FilterFor(NavMesh::AllAreas));
  if (obstacle.standIn < 0) {
    obstacle.standIn = crowd->addAgent(&nearest.x, &p);
    // The crowd is full; the next update tries again.
    if (obstacle.standIn < 0) return;
  } else {
    crowd->updateAgentParameters(obstacle.standIn, &p);
  }
  dtCrowdAgent* ca = crowd->getEditableAgent(obstacle.standIn);
  // Position and velocity are written afresh each update, so whatever the crowd's collision step
  // did to the disc is undone.
  ca->corridor.reset(ref, &nearest.x);
  Copy(ca->npos, nearest);
  Copy(ca->vel, velocity);
  Copy(ca->dvel, velocity);
  Copy(ca->nvel, velocity);
}

void NavigationSystem::UpdateObstacles(float dt) {
  // Holes of obstacles that were unregistered since the last update go first.
  for (dtObstacleRef ref : releasedHoles) data->RemoveObstacle(ref);
  releasedHoles.clear();
  for (NavMeshObstacle* obstacle : obstacles) {
    if (!obstacle->carving) {
      if (obstacle->carveRef) data->RemoveObstacle(obstacle->carveRef);
      obstacle->carveRef = 0;
      // The anchor follows the obstacle while carving is off, so turning it on does not count the
      // way covered meanwhile as a move.
      obstacle->anchor = obstacle->transform().Position();
      obstacle->anchorRotation = obstacle->transform().Rotation();
      continue;
    }
    const Transform& t = obstacle->transform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit is
    // a turn of about half a degree.
    const bool turned = std::abs(glm::dot(rotation, obstacle->anchorRotation)) < 0.99999f;
    // Measured from the anchor, not from the last frame, so a slow drift adds up: at 0.02 a frame,
    // a threshold of 0.1 is passed after about five frames.
    if (glm::distance(position, obstacle->anchor) > obstacle->carvingMoveThreshold || turned) {
      obstacle->anchor = position;
      obstacle->anchorRotation = rotation;
      obstacle->stillTime = 0.0f;
      obstacle->resting = false;
      if (obstacle->carveOnlyStationary) {
        if (obstacle->carveRef) data->RemoveObstacle(obstacle->carveRef);
        obstacle->carveRef = 0;
      } else {
        obstacle->shapeDirty = true;
      }
    } else if (!obstacle->resting) {
      // Time counts just while the obstacle stays near its anchor; a further move sets it back to
      // 0 above.
      obstacle->stillTime += dt;
      if (obstacle->stillTime >= obstacle->carvingTimeToStationary) obstacle->resting = true;
    }
    const bool allowed = !obstacle->carveOnlyStationary || obstacle->resting;
    if (allowed && (!obstacle->carveRef || obstacle->shapeDirty)) Carve(*obstacle);
  }
  // Runs after the carving loop, because UpdateStandIn looks at carveRef to tell whether a disc is
  // needed.
  for (NavMeshObstacle* obstacle : obstacles) UpdateStandIn(*obstacle, dt);
  // Carving settles within the frame, so every run of a scene sees the same mesh.
  data->Update();
}

// ---------------------------------------------------------------------------------------------
// Frame

void NavigationSystem::OnMeshChanged() {
  for (NavMeshAgent* agent : agents)
    if (agent->hasPath && agent->autoRepath && !agent->onLink && !agent->arrived) agent->pathPending = true;
}

void NavigationSystem::FrameUpdate() {
  // Comes before the loops below, as it moves list entries and link records.
  CompactRegistrations();
  StampWaitingLinks();
  if (!data) return;
  const float dt = Time::DeltaTime();
  // The records here are stamped already, so LinkShapeChanged updates them in place and the vector
  // does not grow under the loop.
  for (auto& link : links) {
    OffMeshLink* owner = link.owner.Get();
    if (!owner || !owner->autoUpdatePositions || !owner->startTransform || !owner->endTransform) continue;
    if (glm::distance(owner->startTransform->Position(), link.start) > 1e-3f ||
        glm::distance(owner->endTransform->Position(), link.end) > 1e-3f)
      LinkShapeChanged(*owner);
  }
  UpdateObstacles(dt);
  // Checked after links and obstacles are done, so that one comparison covers whatever they
  // changed this frame and the agents plan on the finished mesh.
  if (data->Version() != seenVersion) {
    seenVersion = data->Version();
    OnMeshChanged();
  }
  if (!crowd) return;
  RefreshFilters();
  int budget = options.maxPlansPerUpdate;
  for (size_t i = 0; i < agents.Slots(); ++i)
    if (NavMeshAgent* agent = agents.At(i)) Prepare(*agent, budget);
  // With time standing still the crowd takes no step, but Prepare and Finish still run, so new
  // destinations are planned and moved Transforms are noticed.
  if (dt > 0.0f) crowd->update(dt, nullptr);
  for (size_t i = 0; i < agents.Slots(); ++i)
    if (NavMeshAgent* agent = agents.At(i)) Finish(*agent, dt);
}

}  // namespace Engine
