#pragma once
// Can a target collider be seen from a point or a transform? Every form ends in one ray rule: a
// ray from the origin towards the target's object, ignoring triggers, must hit the target collider
// itself first. The forms differ in the limits checked before the ray: the transform, point and
// angle forms accept a target exactly at the maximum distance, the cone form refuses it; the cone
// form tests targets nearer than its minimum by the ray alone, whatever their angle.
// Header-only and stateless, so the senses of every folder can call it without a link edge; each
// call casts at most one ray and allocates nothing.
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Orvalis::Game::Environment {

class VisibleFromChecker {
 public:
  VisibleFromChecker() = delete;

  // Transform form.
  static bool CheckTarget(const Engine::Collider& target, const Engine::Transform& origin, float maxDistance,
                          std::uint32_t layerMask) {
    return CheckTarget(target, origin.Position(), maxDistance, layerMask);
  }

  // Point form.
  static bool CheckTarget(const Engine::Collider& target, glm::vec3 origin, float maxDistance,
                          std::uint32_t layerMask) {
    const glm::vec3 offset = TargetPosition(target) - origin;
    if (glm::length(offset) > maxDistance) return false;
    return CheckTarget(target, origin, offset, maxDistance, layerMask);
  }

  // Angle form: `fieldOfView` is a half-angle in degrees (90 covers the half-space in front).
  static bool CheckTarget(const Engine::Collider& target, const Engine::Transform& origin, float maxDistance,
                          float fieldOfView, std::uint32_t layerMask) {
    const glm::vec3 offset = TargetPosition(target) - origin.Position();
    if (!WithinAngle(Angle(offset, origin.Forward()), fieldOfView)) return false;
    return CheckTarget(target, origin, maxDistance, layerMask);
  }

  // Cone form.
  static bool CheckTarget(const Engine::Collider& target, const Engine::Transform& origin, float minDistance,
                          float maxDistance, float fieldOfView, std::uint32_t layerMask) {
    const glm::vec3 offset = TargetPosition(target) - origin.Position();
    const float distance = glm::length(offset);
    if (distance >= minDistance) {
      const bool inside = WithinAngle(Angle(offset, origin.Forward()), fieldOfView) && distance < maxDistance;
      if (!inside) return false;
    }
    return CheckTarget(target, origin.Position(), offset, maxDistance, layerMask);
  }

  // Ray form: only the direction of `direction` matters.
  static bool CheckTarget(const Engine::Collider& target, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                          std::uint32_t layerMask) {
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return false;  // a target at the origin gives the ray no direction
    return Engine::Physics::RaycastHitsFirst(target, origin, direction / length, maxDistance, layerMask,
                                             Engine::QueryTriggerInteraction::Ignore);
  }

 private:
  static glm::vec3 TargetPosition(const Engine::Collider& target) { return target.transform().Position(); }

  // Unsigned angle in degrees between two directions; 0 where either has no length.
  static float Angle(glm::vec3 from, glm::vec3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (!(lengths > 0.0f)) return 0.0f;
    return glm::degrees(std::acos(glm::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
  }

  static bool WithinAngle(float angle, float fieldOfView) { return angle >= -fieldOfView && angle <= fieldOfView; }
};

}  // namespace Orvalis::Game::Environment
