#pragma once
// The navigation service of a runtime: owns the live navigation mesh, bakes the NavMeshSurface of
// each scene that loads, and every frame (after Update, before animators) carves obstacles, plans
// requested paths and moves agents with a DetourCrowd on scaled game time. Create one with the
// runtime (`NavigationSystem nav(runtime);`); the static NavMesh queries and the navigation
// components use the latest one made. Without a mesh, queries answer "not found" and agents wait.
//
// The crowd steers, avoids and follows link-free stretches of each agent's path; the system plans
// whole paths itself (links included) and hands the crowd one stretch at a time, so an agent
// stops at each link until the link is completed.
//
// Avoidance is bounded by density: an agent with at least 4 other crowd members within 4 of its
// radii (counted among the 6 nearest the crowd tracks) is crowded: it avoids with the low-quality
// pattern (or not at all if it never does) and looks for neighbours within those 4 radii instead
// of 12. It takes back its own quality once no more than 2 are that near, so an agent at the
// edge of a group does not switch every frame. Pressed that close, the finer patterns find no
// better way through, and their cost and that of a wide search grow with the crowd.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <DetourNavMeshQuery.h>

#include "platform/core/Event.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavMeshAreas.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuildSource.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/RegistrationList.h"

class dtCrowd;
struct dtCrowdAgentParams;
struct dtCrowdAgent;

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class OffMeshLink;

struct NavigationOptions {
  int maxAgents = 128;
  int maxObstacles = 1024;
  int maxPlansPerUpdate = 32;  // path requests beyond wait for the next update
};

class NavigationSystem final : public FrameSystem {
 public:
  explicit NavigationSystem(Runtime& runtime, NavigationOptions options = {});
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The latest system made and not yet destroyed; null when there is none.
  static NavigationSystem* Current();

  int Order() const override { return -100; }
  void FrameUpdate() override;
  void OnSceneUnloading(Scene& scene) override;

  // Bakes a surface's mesh and makes it the live one; agents are placed on it again.
  bool Build(NavMeshSurface& surface);
  // Bakes explicit geometry (tools and benchmarks); with a bake cache, `cacheName` names its slot.
  bool Build(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
             std::string_view owner, std::string_view cacheName = {});
  // Keeps bakes in `folder` (empty: none), so a scene whose geometry has not changed loads its
  // mesh rather than baking it again.
  void SetBakeCache(const std::filesystem::path& folder);
  // Drops the live mesh; agents stop and wait for the next one.
  void Clear();
  bool HasNavMesh() const { return data != nullptr; }
  const NavMeshSurface* Surface() const { return surface.Get(); }
  NavMeshData* Data() const { return data.get(); }

  NavMeshAreas& Areas() { return areas; }
  void SetAreaCost(int area, float cost);
  float GetAreaCost(int area) const;

  // Used by the components.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);
  void Register(OffMeshLink& link);
  void Unregister(OffMeshLink& link);
  // The link's area, cost or activation changed: its polygon is patched in place.
  void LinkStateChanged(OffMeshLink& link);
  // The link's ends or direction changed: its tiles are built again.
  void LinkShapeChanged(OffMeshLink& link);
  bool LinkOccupied(const OffMeshLink& link) const;

  bool SetDestination(NavMeshAgent& agent, glm::vec3 target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, glm::vec3 position);
  void SetNextPosition(NavMeshAgent& agent, glm::vec3 position);
  void SetVelocity(NavMeshAgent& agent, glm::vec3 velocity);
  void CompleteOffMeshLink(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  bool CalculatePath(const NavMeshAgent& agent, glm::vec3 target, NavMeshPath& path);
  // Puts the agent's Transform at its simulated position (updatePosition switched back on).
  void SyncTransform(NavMeshAgent& agent);
  void WriteTransform(NavMeshAgent& agent, glm::vec3 feet);

 private:
  void OnSceneLoaded(Scene& scene);
  void MakeCrowd();
  void OnMeshChanged();
  int FilterFor(int areaMask);
  void RefreshFilters();
  void FillParams(const NavMeshAgent& agent, float maxSpeed, dtCrowdAgentParams& params);
  // Counts the near neighbours of the last crowd update; true when the agent's crowding changed.
  static bool UpdateCrowding(NavMeshAgent& agent, const dtCrowdAgent& ca);
  glm::vec3 PlacementExtents(const NavMeshAgent& agent) const;
  bool Place(NavMeshAgent& agent, glm::vec3 feet);
  void RemoveFromCrowd(NavMeshAgent& agent);
  void Teleport(NavMeshAgent& agent, dtPolyRef ref, glm::vec3 position);
  void Plan(NavMeshAgent& agent);
  void RequestStretch(NavMeshAgent& agent);
  void Prepare(NavMeshAgent& agent, int& budget);
  void Finish(NavMeshAgent& agent, float dt);
  void EnterLink(NavMeshAgent& agent);
  void Arrive(NavMeshAgent& agent);
  void BeginApproach(NavMeshAgent& agent);
  // One frame of the final approach; true once the agent has reached its stop.
  bool Approach(NavMeshAgent& agent, float stopAt, bool brake, float dt);
  void Halt(NavMeshAgent& agent);
  void Turn(NavMeshAgent& agent, glm::vec3 velocity, float dt);
  void UpdateObstacles(float dt);
  void Carve(NavMeshObstacle& obstacle);
  void UpdateStandIn(NavMeshObstacle& obstacle, float dt);
  void RemoveStandIn(NavMeshObstacle& obstacle);
  // Puts a link with both ends into the mesh; false while an end is missing.
  bool Stamp(OffMeshLink& link);
  void StampWaitingLinks();
  NavMeshLinkRecord* FindLink(int id);
  const NavMeshLinkRecord* FindLink(int id) const;
  // Closes the holes left by unregistered agents, obstacles and links (between frames).
  void CompactRegistrations();
  void ReadLink(const OffMeshLink& link, NavMeshLinkRecord& record);

  Runtime& runtime;
  NavigationOptions options;
  NavMeshAreas areas;
  Subscription sceneLoaded;
  std::vector<NavMeshLinkRecord> links;  // a link that left keeps id 0 until the next compaction
  std::unordered_map<int, size_t> linkSlots;  // link id -> index in links
  size_t deadLinks = 0;
  std::vector<OffMeshLink*> waitingLinks;  // enabled, an end still missing
  int nextLinkId = 1;
  std::unique_ptr<NavMeshData> data;
  std::optional<NavMeshBakeCache> bakeCache;
  Ref<NavMeshSurface> surface;
  dtCrowd* crowd = nullptr;
  uint32_t seenVersion = 0;
  uint32_t filterGeneration = 0;
  int filterMasks[16] = {};
  int filterCount = 0;
  bool warnedFull = false;

  RegistrationList<NavMeshAgent> agents;
  RegistrationList<NavMeshObstacle> obstacles;
  std::vector<dtObstacleRef> releasedHoles;  // holes of obstacles that left, closed on the next update
  // Search buffers, kept so that planning and distance queries do not allocate.
  dtQueryFilter scratchFilter;
  dtPolyRef scratchPolys[NavMeshData::MaxPathPolys];
  mutable float scratchPoints[NavMeshData::MaxCorners * 3];
  unsigned char scratchFlags[NavMeshData::MaxCorners];
  dtPolyRef scratchRefs[NavMeshData::MaxCorners];
};

}  // namespace Engine
