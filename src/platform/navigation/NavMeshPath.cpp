/*
 * Copies corners in from flat float triples and out to a caller's span, and sums the length
 * between them.
 */
#include "platform/navigation/NavMeshPath.h"

#include <algorithm>

namespace Engine {

size_t NavMeshPath::GetCornersNonAlloc(std::span<glm::vec3> results) const {
  const size_t n = std::min(results.size(), corners.size());
  std::copy_n(corners.begin(), n, results.begin());
  return n;
}

void NavMeshPath::ClearCorners() {
  corners.clear();
  status = NavMeshPathStatus::PathInvalid;
}

float NavMeshPath::Length() const {
  float length = 0.0f;
  // Starting at 1 gives a length of 0 for no corners or a single one.
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

void NavMeshPath::Assign(const float* points, int count, NavMeshPathStatus value) {
  // A negative count becomes 0, since the cast to size_t would turn it into a huge size.
  corners.resize(static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < corners.size(); ++i) corners[i] = glm::vec3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  status = value;
}

}  // namespace Engine
