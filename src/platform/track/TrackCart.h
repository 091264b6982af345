#pragma once
// A cart that carries its object along an authored path: straight legs between `waypoints` (world
// positions, in order), at `speed` units a second of game time, its object turned along the leg
// it is on. It stops at the path's end, or wraps to the start when `looped`; a negative speed runs
// it back towards the start. `position` is how far along the path it stands. The speed may be set
// or tweened at any time. A path of fewer than two waypoints holds the cart at the first one.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class TrackCart final : public Component {
 public:
  float Speed() const { return speed; }
  void SetSpeed(float value) { speed = value; }
  float Position() const { return position; }
  // Places the cart at once (clamped to the path, or wrapped when looped).
  void SetPosition(float distance);
  float PathLength() const;
  const std::vector<glm::vec3>& Waypoints() const { return waypoints; }
  void SetWaypoints(std::vector<glm::vec3> value);
  // The point `distance` along the path, clamped to its ends.
  glm::vec3 PointAt(float distance) const;

  static void Reflect(TypeBuilder<TrackCart>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Place();

  std::vector<glm::vec3> waypoints;
  float speed = 0.0f;
  float position = 0.0f;
  bool looped = false;
};

}  // namespace Engine
