#pragma once
// The physics settings and scene queries of the current PhysicsWorld, as game code reaches them.
// Without a world, queries hit nothing and settings read as their defaults (reported once).
// Every query takes a layer mask (by default every layer but "Ignore Raycast") and whether to hit
// triggers; colliders that are disabled or on inactive objects are never hit. Queries do not
// hit colliders that contain their starting point (rays) or overlap their starting shape (casts).
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
 public:
  static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
  static constexpr uint32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  using QTI = QueryTriggerInteraction;

  static glm::vec3 Gravity();
  static void SetGravity(glm::vec3 value);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  // Queries see the poses of the last fixed step; this pushes moved transforms now.
  static void SyncTransforms();

  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                      uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  // Every collider along the ray once, nearest first.
  // Whether the ray's nearest hit is `target` itself. The ray ends at the far side of the target's
  // shape as the queries see it: no hit beyond can change the answer, and a shorter ray meets
  // fewer colliders on its way.
  static bool RaycastHitsFirst(const Collider& target, glm::vec3 origin, glm::vec3 direction,
                               float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                               QTI triggers = QTI::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                                            uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask = DefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);
  static bool Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, uint32_t layerMask = DefaultRaycastLayers,
                       QTI triggers = QTI::UseGlobal);

  // A sphere of `radius` moved from `origin` along `direction`; the hit distance is how far it went.
  static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance = Infinity,
                         uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                         QTI triggers = QTI::UseGlobal);
  // A capsule whose cap centres are point1 and point2.
  static bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                          float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, RaycastHit& hit,
                          float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);

  // Colliders touching or inside the shape, each once.
  static std::vector<Collider*> OverlapSphere(glm::vec3 position, float radius,
                                              uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                           glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                           uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius,
                                               uint32_t layerMask = DefaultRaycastLayers,
                                               QTI triggers = QTI::UseGlobal);
  // Without allocating: fills `results` and returns how many it holds.
  static int OverlapSphereNonAlloc(glm::vec3 position, float radius, std::span<Collider*> results,
                                   uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool CheckSphere(glm::vec3 position, float radius, uint32_t layerMask = DefaultRaycastLayers,
                          QTI triggers = QTI::UseGlobal);
  static bool CheckBox(glm::vec3 center, glm::vec3 halfExtents,
                       glm::quat orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                       uint32_t layerMask = DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
  static bool CheckCapsule(glm::vec3 start, glm::vec3 end, float radius, uint32_t layerMask = DefaultRaycastLayers,
                           QTI triggers = QTI::UseGlobal);
};

}  // namespace Engine
