/*
 * Stores a box as centre and half size but works on its corners: tests and growth derive Min and
 * Max, and SetMinMax turns corners back into the stored form.
 */
#include "platform/physics/Bounds.h"

namespace Engine {

Bounds Bounds::FromMinMax(glm::vec3 min, glm::vec3 max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

// `min` must not exceed `max` on any axis, or an extent turns negative and Contains rejects every
// point. Corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3) for both extents and centre.
void Bounds::SetMinMax(glm::vec3 min, glm::vec3 max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

bool Bounds::Contains(glm::vec3 p) const {
  const glm::vec3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const glm::vec3 aMin = Min(), aMax = Max(), bMin = o.Min(), bMax = o.Max();
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
         aMax.z >= bMin.z;
}

glm::vec3 Bounds::ClosestPoint(glm::vec3 p) const { return glm::clamp(p, Min(), Max()); }

float Bounds::SqrDistance(glm::vec3 p) const {
  const glm::vec3 d = p - ClosestPoint(p);
  return glm::dot(d, d);
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(glm::vec3 p) { SetMinMax(glm::min(Min(), p), glm::max(Max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max())); }

}  // namespace Engine
