/*
 * Gives game code static access to the running PhysicsWorld's settings and queries. A query
 * fetches the world, rejects unusable sizes, builds a temporary Bullet shape on the stack where it
 * needs one, and forwards to the world's ray, sweep or overlap call. The overloads and the Check
 * and Overlap families differ mainly in what they ask back: a yes or no, a filled hit, or a list
 * of colliders. No physics state is kept here; the one flag, for reporting a missing world, lives
 * in the runtime context.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/RuntimeContext.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
// Used by the queries and by whatever changes the world, so that a missing world is logged. The
// getters for settings ask PhysicsWorld::Current() directly and fall back in silence.
PhysicsWorld* World() {
  PhysicsWorld* world = PhysicsWorld::Current();
  // Once per run: the flag lives in the runtime's context.
  struct Reported {
    bool value = false;
  };
  // Held by reference, so setting it below marks the context itself. Nothing here clears it: a
  // world that comes and goes again in the same run is not reported a second time.
  bool& reported = RuntimeContext::Current().Get<Reported>().value;
  if (!world && !reported) {
    reported = true;
    Debug::LogError("Physics: no PhysicsWorld is running; queries hit nothing");
  }
  return world;
}

// Zero passes and makes the shape a point or a bare segment. NaN and infinity fail the first test.
// Unlike a missing world, a bad radius is logged on every call, with `query` naming the caller.
bool UsableRadius(float radius, const char* query) {
  if (std::isfinite(radius) && radius >= 0.0f) return true;
  Debug::LogWarning(fmt::format("Physics.{}: radius {} is negative or not finite; nothing is hit", query, radius));
  return false;
}

// A zero extent passes, so a flat box can be queried.
bool UsableExtents(glm::vec3 halfExtents, const char* query) {
  if (IsFinite(halfExtents) && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f) return true;
  Debug::LogWarning(fmt::format("Physics.{}: half extents are negative or not finite; nothing is hit", query));
  return false;
}

// A capsule between two cap centres: its shape, centre and rotation (Bullet's capsules stand on Y).
struct CapsuleBetween {
  // Bullet's capsule height is the distance between the cap centres, without the caps. Points
  // (0,0,0) and (0,2,0) with radius 0.5 give height 2, centre (0,1,0) and 3 units from tip to tip.
  CapsuleBetween(glm::vec3 p0, glm::vec3 p1, float radius)
      : shape(radius, glm::length(p1 - p0)), center((p0 + p1) * 0.5f) {
    const glm::vec3 axis = p1 - p0;
    // Centres within about 1e-6 of each other give no direction to normalize, so the identity
    // rotation stays; the shape is then practically a sphere and its orientation hardly matters.
    // Points 2 apart along X get the quarter turn that takes Y to X.
    if (glm::dot(axis, axis) > 1e-12f) rotation = glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(axis));
  }
  btCapsuleShape shape;
  glm::vec3 center;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A box whose collision margin fits its size. Bullet keeps the margin inside the half extents, so
// a fixed 0.04 would leave a thin box with a negative core.
struct BoxOf {
  explicit BoxOf(glm::vec3 halfExtents) : shape(ToBt(halfExtents)) {
    // At most half the thinnest half extent: (1, 1, 1) gets 0.04, (1, 0.02, 1) gets 0.01 and a
    // flat box 0. The outer size stays the same, since setMargin adjusts the core to match.
    shape.setMargin(std::min(0.04f, 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
  }
  btBoxShape shape;
};
}  // namespace

glm::vec3 Physics::Gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // The fallback is Earth gravity along -Y, so code that reads it before a world exists still gets
  // a usable vector.
  return w ? w->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}
void Physics::SetGravity(glm::vec3 value) {
  if (PhysicsWorld* w = World()) w->SetGravity(value);
}
bool Physics::QueriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Without a world this reads as true, whereas the two ignore getters below read as false.
  return w ? w->QueriesHitTriggers() : true;
}
void Physics::SetQueriesHitTriggers(bool value) {
  if (PhysicsWorld* w = World()) w->SetQueriesHitTriggers(value);
}
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->GetIgnoreCollision(a, b);
}
void Physics::SyncTransforms() {
  if (PhysicsWorld* w = World()) w->SyncTransforms();
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  // The null pointer asks for a yes or no only; the overload below passes the address of the
  // caller's hit instead.
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QTI triggers) {
  PhysicsWorld* w = World();
  return w && w->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::RaycastHitsFirst(const Collider& target, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                               uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  return w && w->RaycastHitsFirst(target, origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask, QTI triggers) {
  std::vector<RaycastHit> hits;
  // Without a world the list is returned empty, which callers can't tell from a ray that met
  // nothing.
  if (PhysicsWorld* w = World()) w->RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
  return hits;
}

bool Physics::Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  // The segment becomes a ray whose limit is its own length: from (0,0,0) to (3,0,4) the direction
  // is (3,0,4) and the limit 5.
  return w && w->Raycast(start, end - start, glm::length(end - start), layerMask, triggers, nullptr);
}

bool Physics::Linecast(glm::vec3 start, glm::vec3 end, RaycastHit& hit, uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  return w && w->Raycast(start, end - start, glm::length(end - start), layerMask, triggers, &hit);
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                         QTI triggers) {
  PhysicsWorld* w = World();
  // The world is checked first, so without one no radius warning is logged on top. This order
  // holds for each shape query here.
  if (!w || !UsableRadius(radius, "SphereCast")) return false;
  btSphereShape sphere(radius);
  // glm takes w first, so (1, 0, 0, 0) is the identity; a sphere looks the same in any
  // orientation.
  return w->ShapeCast(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "SphereCast")) return false;
  btSphereShape sphere(radius);
  return w->ShapeCast(sphere, origin, glm::quat(1, 0, 0, 0), direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, float maxDistance,
                          uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  // Points that are not finite end the query without a warning, unlike a bad radius. They must not
  // reach CapsuleBetween, where NaN would spread into the height, centre and rotation.
  if (!w || !UsableRadius(radius, "CapsuleCast") || !IsFinite(point1) || !IsFinite(point2)) return false;
  CapsuleBetween capsule(point1, point2, radius);
  // ShapeCast takes one pose, so the two points go in as their midpoint and a rotation, and the
  // sweep starts from that midpoint.
  return w->ShapeCast(capsule.shape, capsule.center, capsule.rotation, direction, maxDistance, layerMask, triggers,
                      nullptr);
}

bool Physics::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, RaycastHit& hit,
                          float maxDistance, uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "CapsuleCast") || !IsFinite(point1) || !IsFinite(point2)) return false;
  CapsuleBetween capsule(point1, point2, radius);
  return w->ShapeCast(capsule.shape, capsule.center, capsule.rotation, direction, maxDistance, layerMask, triggers,
                      &hit);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 position, float radius, uint32_t layerMask, QTI triggers) {
  std::vector<Collider*> found;
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "OverlapSphere")) return found;
  btSphereShape sphere(radius);
  // SIZE_MAX lifts the limit on the number of results, so the list grows as needed.
  w->Overlap(sphere, position, glm::quat(1, 0, 0, 0), layerMask, triggers, &found, SIZE_MAX);
  return found;
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation,
                                           uint32_t layerMask, QTI triggers) {
  std::vector<Collider*> found;
  PhysicsWorld* w = World();
  if (!w || !UsableExtents(halfExtents, "OverlapBox")) return found;
  // The local must outlive the Overlap call, which works on its shape by reference.
  BoxOf box(halfExtents);
  w->Overlap(box.shape, center, orientation, layerMask, triggers, &found, SIZE_MAX);
  return found;
}

std::vector<Collider*> Physics::OverlapCapsule(glm::vec3 point0, glm::vec3 point1, float radius, uint32_t layerMask,
                                               QTI triggers) {
  std::vector<Collider*> found;
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "OverlapCapsule") || !IsFinite(point0) || !IsFinite(point1)) return found;
  CapsuleBetween capsule(point0, point1, radius);
  w->Overlap(capsule.shape, capsule.center, capsule.rotation, layerMask, triggers, &found, SIZE_MAX);
  return found;
}

int Physics::OverlapSphereNonAlloc(glm::vec3 position, float radius, std::span<Collider*> results, uint32_t layerMask,
                                   QTI triggers) {
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "OverlapSphereNonAlloc")) return 0;
  btSphereShape sphere(radius);
  // The caller's span goes straight to the world, so no vector is built here. An unusable radius
  // or a missing world returns 0 and leaves `results` as it was.
  return static_cast<int>(w->Overlap(sphere, position, glm::quat(1, 0, 0, 0), layerMask, triggers, results));
}

bool Physics::CheckSphere(glm::vec3 position, float radius, uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "CheckSphere")) return false;
  btSphereShape sphere(radius);
  // No list and a limit of one: a single overlap settles the answer, so nothing is collected.
  // CheckBox and CheckCapsule ask in the same way.
  return w->Overlap(sphere, position, glm::quat(1, 0, 0, 0), layerMask, triggers, nullptr, 1) > 0;
}

bool Physics::CheckBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat orientation, uint32_t layerMask,
                       QTI triggers) {
  PhysicsWorld* w = World();
  if (!w || !UsableExtents(halfExtents, "CheckBox")) return false;
  BoxOf box(halfExtents);
  return w->Overlap(box.shape, center, orientation, layerMask, triggers, nullptr, 1) > 0;
}

bool Physics::CheckCapsule(glm::vec3 start, glm::vec3 end, float radius, uint32_t layerMask, QTI triggers) {
  PhysicsWorld* w = World();
  if (!w || !UsableRadius(radius, "CheckCapsule") || !IsFinite(start) || !IsFinite(end)) return false;
  CapsuleBetween capsule(start, end, radius);
  return w->Overlap(capsule.shape, capsule.center, capsule.rotation, layerMask, triggers, nullptr, 1) > 0;
}

// Pairs each enumerator with its name for reflection. An enumerator added later needs its own
// entry here to have a name in this table.
BRASK_REGISTER_ENUM(QueryTriggerInteraction, {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                              {"Ignore", QueryTriggerInteraction::Ignore},
                                              {"Collide", QueryTriggerInteraction::Collide}});

}  // namespace Engine
