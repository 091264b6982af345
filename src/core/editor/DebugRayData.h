#pragma once
// One sight ray, from the eyes to what they look at, kept for drawing in the editor.
#include <glm/glm.hpp>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

struct DebugRayData {
  glm::vec3 origin{0.0f};
  glm::vec3 target{0.0f};

  DebugRayData() = default;
  DebugRayData(glm::vec3 origin, glm::vec3 target) : origin(origin), target(target) {}

  static void Reflect(Engine::TypeBuilder<DebugRayData>& t);
};

}  // namespace Orvalis::Editor
