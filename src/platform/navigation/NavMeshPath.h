#pragma once
// A path over the navigation mesh: its corners from start to end (the points where it turns,
// each end of an off-mesh link included) and whether it reaches its target. A partial path ends
// at the reachable point nearest the target; an invalid one has no corners. Reusing one path
// object for many queries does not allocate once its corners have had room.
#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
 public:
  const std::vector<glm::vec3>& Corners() const { return corners; }
  NavMeshPathStatus Status() const { return status; }
  // Copies up to results.size() corners; answers how many.
  size_t GetCornersNonAlloc(std::span<glm::vec3> results) const;
  // Makes the path empty and invalid.
  void ClearCorners();
  // Length along the corners.
  float Length() const;

  // Filled by the queries.
  void Assign(const float* points, int count, NavMeshPathStatus value);

 private:
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

}  // namespace Engine
