/*
 * Moves an object along a polyline by a single distance, `position`. Update adds speed times the
 * frame's delta, SetPosition wraps or clamps the sum, and Place turns it into a world position and
 * a facing through PointAt.
 */
#include "platform/track/TrackCart.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

float TrackCart::PathLength() const {
  float length = 0.0f;
  for (size_t i = 1; i < waypoints.size(); ++i) length += glm::distance(waypoints[i - 1], waypoints[i]);
  return length;
}

void TrackCart::SetWaypoints(std::vector<glm::vec3> value) {
  waypoints = std::move(value);
  // Fits the old distance to the new path's length and moves the object at once.
  SetPosition(position);
}

glm::vec3 TrackCart::PointAt(float distance) const {
  if (waypoints.empty()) return transform().Position();
  float left = std::max(distance, 0.0f);
  for (size_t i = 1; i < waypoints.size(); ++i) {
    const float leg = glm::distance(waypoints[i - 1], waypoints[i]);
    // With points (0,0,0), (10,0,0), (10,0,5), distance 12 leaves 2 on the second leg, 2/5 along
    // it: (10,0,2). The test for a positive leg avoids dividing by zero at repeated points.
    if (left <= leg && leg > 0.0f) return waypoints[i - 1] + (waypoints[i] - waypoints[i - 1]) * (left / leg);
    left -= leg;
  }
  return waypoints.back();
}

void TrackCart::SetPosition(float distance) {
  const float length = PathLength();
  if (looped && length > 0.0f) {
    position = std::fmod(distance, length);
    // fmod keeps the sign: -3 on a path of 10 stays -3 and becomes 7.
    if (position < 0.0f) position += length;
  } else {
    position = std::clamp(distance, 0.0f, length);
  }
  Place();
}

void TrackCart::Start() { Place(); }

void TrackCart::Update() {
  if (speed == 0.0f || waypoints.size() < 2) return;
  SetPosition(position + speed * Engine::Time::DeltaTime());
}

void TrackCart::Place() {
  if (waypoints.empty()) return;
  const glm::vec3 at = PointAt(position);
  // Facing along the leg it is on, the way it runs along the path.
  const float ahead = std::min(position + 0.01f, PathLength());
  const glm::vec3 next = PointAt(ahead);
  transform().SetPosition(at);
  // At the path's end both points coincide and give no direction, so the object keeps its
  // rotation.
  if (glm::distance(next, at) > 1e-6f) transform().LookAt(next);
}

void TrackCart::Reflect(TypeBuilder<TrackCart>& t) {
  t.Field("waypoints", &TrackCart::waypoints)
      .Field("speed", &TrackCart::speed)
      .Field("position", &TrackCart::position)
      .Field("looped", &TrackCart::looped);
}
BRASK_REGISTER_COMPONENT(TrackCart);

}  // namespace Engine
