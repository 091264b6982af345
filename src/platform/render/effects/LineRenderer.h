#pragma once
// A polyline through world points (the navigation line of a radar, say). Headless: it keeps its
// points and width for whoever draws or inspects it. Setting the count keeps the first points and
// fills new ones with the origin; a position index outside the count is ignored.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class LineRenderer final : public Component {
 public:
  size_t PositionCount() const { return positions.size(); }
  void SetPositionCount(size_t count) { positions.resize(count, glm::vec3(0.0f)); }
  glm::vec3 GetPosition(size_t index) const { return index < positions.size() ? positions[index] : glm::vec3(0.0f); }
  void SetPosition(size_t index, glm::vec3 position) {
    if (index < positions.size()) positions[index] = position;
  }
  const std::vector<glm::vec3>& Positions() const { return positions; }
  void SetPositions(std::vector<glm::vec3> value) { positions = std::move(value); }
  float Width() const { return width; }

  static void Reflect(TypeBuilder<LineRenderer>& t);

 private:
  std::vector<glm::vec3> positions;  // authored
  float width = 0.1f;                // authored
};

}  // namespace Engine
