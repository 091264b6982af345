#pragma once
// Queries over the live navigation mesh (that of NavigationSystem::Current()). Area masks hold one
// bit per area number (AllAreas for every area). Without a mesh, or away from it, every query
// answers "not found": false, an invalid path, a hit with `hit` false.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace Engine {

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // A path from source to target over the areas of the mask, links included. True for a
  // complete or partial path (see path.Status()), false when either end is away from the mesh.
  static bool CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path);
  // The mesh point nearest `point` within maxDistance.
  static bool SamplePosition(glm::vec3 point, NavMeshHit& hit, float maxDistance, int areaMask);
  // Walks the mesh surface from source toward target; true (and where) when a boundary stops it
  // first. Without a hit, hit.position is the target's point on the mesh.
  static bool Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask);
  // The boundary edge nearest `point`.
  static bool FindClosestEdge(glm::vec3 point, NavMeshHit& hit, int areaMask);

  // The cost per metre of crossing an area (Walkable 1, Jump 2, others 1 until set).
  static void SetAreaCost(int area, float cost);
  static float GetAreaCost(int area);
  // 0 Walkable, 1 Not Walkable, 2 Jump; -1 for other names.
  static int GetAreaFromName(const char* name);
};

}  // namespace Engine
