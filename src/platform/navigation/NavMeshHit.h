#pragma once
// What a navigation-mesh query found: the point, the edge normal (for a ray that hit a boundary),
// the distance from the query point and the area mask (1 << area) of the polygon there.
// `hit` is false when nothing was found; the other fields are then meaningless.
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

struct NavMeshHit {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  uint32_t mask = 0;
  bool hit = false;
};

}  // namespace Engine
