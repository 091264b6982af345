#pragma once
// An axis-aligned rectangle: position of its minimum corner and size. Contains is half-open
// (min inclusive, max exclusive), so two touching rectangles never both contain a point.
#include <glm/glm.hpp>

namespace Engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  static constexpr Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr glm::vec2 Min() const { return {x, y}; }
  constexpr glm::vec2 Max() const { return {x + width, y + height}; }
  constexpr glm::vec2 Size() const { return {width, height}; }
  constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
