#pragma once
// One object's contribution to a bake: its triangles in world space and the area they bake with.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct NavMeshBuildSource {
  std::string name;  // the object, for messages
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from above for floors
  int area = 0;
};

}  // namespace Engine
