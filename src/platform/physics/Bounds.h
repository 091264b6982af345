#pragma once
// An axis-aligned box in world space: what a collider reports as its extent. Built from a centre
// and a full size, Bounds(center, size); `extents` is half the size.
// Points on the boundary are contained, and boxes that only touch intersect.
#include <glm/glm.hpp>

namespace Engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  Bounds(glm::vec3 center, glm::vec3 size) : center(center), extents(size * 0.5f) {}
  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max);

  glm::vec3 Size() const { return extents * 2.0f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  void SetMinMax(glm::vec3 min, glm::vec3 max);

  bool Contains(glm::vec3 point) const;
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to `point` (the point itself when inside).
  glm::vec3 ClosestPoint(glm::vec3 point) const;
  float SqrDistance(glm::vec3 point) const;
  // Grows the box so that it holds the point or the other box.
  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  // Grows the size by `amount` on every axis (half of it on each side).
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine
