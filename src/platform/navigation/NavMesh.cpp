/*
 * Answers static navigation queries by passing them to whichever NavigationSystem is current,
 * which is looked up again on every call, so nothing is cached here. Path and position queries go
 * through the system's mesh data and reset their output when there is none. The cost calls go to
 * the system itself and so need no mesh.
 */
#include "platform/navigation/NavMesh.h"

#include <cstring>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/navigation/NavigationSystem.h"

namespace Engine {

namespace {
// Null both when no system is running and when the system has no mesh yet; callers treat the two
// alike.
NavMeshData* LiveData() {
  NavigationSystem* system = NavigationSystem::Current();
  return system ? system->Data() : nullptr;
}
}  // namespace

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path) {
  NavMeshData* data = LiveData();
  if (!data) {
    // The caller may reuse a path object, so corners from an earlier query must not survive a
    // failed one.
    path.ClearCorners();
    return false;
  }
  // The cast turns AllAreas (-1) into 0xFFFFFFFF, which has all 32 area bits set.
  return data->CalculatePath(source, target, static_cast<uint32_t>(areaMask), path);
}

bool NavMesh::SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
  NavMeshData* data = LiveData();
  if (!data) {
    hit = NavMeshHit{};
    return false;
  }
  return data->SamplePosition(point, hit, maxDistance, static_cast<uint32_t>(areaMask));
}

bool NavMesh::Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask) {
  NavMeshData* data = LiveData();
  if (!data) {
    hit = NavMeshHit{};
    return false;
  }
  return data->Raycast(source, target, hit, static_cast<uint32_t>(areaMask));
}

bool NavMesh::FindClosestEdge(glm::vec3 point, NavMeshHit& hit, int areaMask) {
  NavMeshData* data = LiveData();
  if (!data) {
    hit = NavMeshHit{};
    return false;
  }
  return data->FindClosestEdge(point, hit, static_cast<uint32_t>(areaMask));
}

void NavMesh::SetAreaCost(int area, float cost) {
  NavigationSystem* system = NavigationSystem::Current();
  if (!system) {
    Debug::LogWarning(fmt::format("NavMesh.SetAreaCost: no navigation system is running; area {} keeps its cost", area));
    return;
  }
  system->SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
  if (NavigationSystem* system = NavigationSystem::Current()) return system->GetAreaCost(area);
  // Cost() does not check its index, so IsValid has to come first. With no system, a default table
  // answers: 2 for Jump, 1 for other areas in 0..31, 0 outside.
  return NavMeshAreas::IsValid(area) ? NavMeshAreas().Cost(area) : 0.0f;
}

int NavMesh::GetAreaFromName(const char* name) {
  if (!name) return -1;
  if (std::strcmp(name, "Walkable") == 0) return NavMeshAreas::Walkable;
  if (std::strcmp(name, "Not Walkable") == 0) return NavMeshAreas::NotWalkable;
  if (std::strcmp(name, "Jump") == 0) return NavMeshAreas::Jump;
  return -1;
}

}  // namespace Engine
