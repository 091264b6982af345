/*
 * Walks a capsule through the Bullet world by casting its shape, not by simulating it. A move
 * syncs the collider with its Transform, pushes it out of overlaps, then sweeps up, sideways and
 * down; the last two passes stop a skin short of a surface and slide the rest along it. A lifted
 * attempt that meets a side or ends badly is tried again without the lift, and one result is kept.
 * Contacts gather in two parallel lists and are delivered only after the Transform and the Bullet
 * object stand at the final position.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr int kSlideIterations = 4;
constexpr float kPenetrationSlop = 1e-3f;  // shallower overlaps are left to the skin
constexpr float kProbeHeight = 0.25f;      // surface probes start this far above a contact
constexpr float kProbeInset = 0.06f;       // and this far past it, beyond Bullet's rounded box edges

// Bullet puts a compound's child index in m_triangleIndex and passes no shape info for a single
// convex shape, hence the -1.
Collider* HitCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  return ColliderOf(object, info ? info->m_triangleIndex : -1);
}

// Keeps the nearest blocking hit. Returning m_closestHitFraction unchanged rejects a hit without
// shortening the sweep, so whatever lies behind it can still be found.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
  const btCollisionObject* self = nullptr;
  const Collider* controller = nullptr;
  const PhysicsWorld* world = nullptr;
  uint32_t layers = 0;
  btVector3 direction{0, 0, 0};
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || IsTriggerObject(o)) return false;
    // A body's compound passes if one child is in the mask; addSingleResult then judges the child
    // that was really hit.
    if (o->getUserIndex() & kRoleBody) return PhysicsWorld::AnyChildInMask(o, layers);
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    return c && InMask(*c, layers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c || !world->CollidersInteract(*controller, *c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Already touching and moving away: not in the way.
    if (n.dot(direction) >= 0.0f) return m_closestHitFraction;
    // The base class does not store this. Bullet offers only hits no farther than this fraction,
    // so the last one accepted is the nearest.
    m_closestHitFraction = r.m_hitFraction;
    normal = n;
    // Despite its name, Bullet fills this member with a world-space point for convex sweeps.
    point = r.m_hitPointLocal;
    collider = c;
    return r.m_hitFraction;
  }
};

struct ProbeCallback final : btCollisionWorld::ClosestRayResultCallback {
  ProbeCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  const btCollisionObject* self = nullptr;
  const Collider* controller = nullptr;
  const PhysicsWorld* world = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && !IsTriggerObject(o);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
    if (!c || !world->CollidersInteract(*controller, *c)) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Remembers only the deepest overlap of a test, as a vector that moves the controller out by that
// depth.
struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  const Collider* controller = nullptr;
  const PhysicsWorld* world = nullptr;
  uint32_t layers = 0;
  btVector3 push{0, 0, 0};
  float deepest = 0.0f;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Dynamic bodies are pushed out by the simulation instead.
    if (o == self || IsTriggerObject(o) || (o->getUserIndex() & kRoleDynamic)) return false;
    if (o->getUserIndex() & kRoleBody) return PhysicsWorld::AnyChildInMask(o, layers);
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    return c && InMask(*c, layers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet's distance is negative inside an overlap: -0.02 gives a depth of 0.02 and counts,
    // -0.0005 stays under the slop and is dropped.
    const float depth = -cp.getDistance();
    if (depth <= kPenetrationSlop) return 0;
    const bool selfIsA = w0->getCollisionObject() == self;
    Collider* c = ColliderOfWrapper(selfIsA ? w1 : w0);
    if (!c || !world->CollidersInteract(*controller, *c)) return 0;
    if (depth > deepest) {
      deepest = depth;
      // m_normalWorldOnB points from B towards A, so it is turned round when the controller is B;
      // otherwise the push would drive it deeper.
      push = (selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
    }
    return 0;
  }
};
}  // namespace

struct CharacterController::SweepHit {
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  Collider* collider = nullptr;
};

// With this set, AttachedRigidbody answers from `body` and never searches the parents for one.
CharacterController::CharacterController() { isController = true; }
CharacterController::~CharacterController() = default;

// ---------------------------------------------------------------------------------------------
// Settings

namespace {
// Zero is usable; NaN, infinities and negative numbers are not.
bool Usable(float v) { return std::isfinite(v) && v >= 0.0f; }
}  // namespace

// Called by OnEnable. Values written straight to the fields skip the setters, and there is no
// earlier good value to return to, so each bad one gets the default from the class.
void CharacterController::Validate() {
  isTrigger = false;
  auto check = [&](float& value, const char* field, float fallback) {
    if (Usable(value)) return;
    Debug::LogWarning(fmt::format("{}: CharacterController '{}' is negative or not finite; using {}", Name(), field, fallback));
    value = fallback;
  };
  check(radius, "radius", 0.5f);
  check(height, "height", 2.0f);
  check(stepOffset, "stepOffset", 0.3f);
  check(skinWidth, "skinWidth", 0.08f);
  check(minMoveDistance, "minMoveDistance", 0.001f);
  if (!std::isfinite(slopeLimit) || slopeLimit < 0.0f || slopeLimit > 180.0f) {
    Debug::LogWarning(fmt::format("{}: CharacterController 'slopeLimit' must be between 0 and 180 degrees; using 45", Name()));
    slopeLimit = 45.0f;
  }
  if (!IsFinite(center)) {
    Debug::LogWarning(fmt::format("{}: CharacterController 'center' is not a finite point; using (0, 0, 0)", Name()));
    center = glm::vec3(0.0f);
  }
}

void CharacterController::SetCenter(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning(fmt::format("{}: CharacterController 'center' is not a finite point; keeping the previous one", Name()));
    return;
  }
  center = value;
  ShapeChanged();
}

namespace {
// True means the setter must return with its field untouched.
bool Refuse(const std::string& name, const char* field, float value, float kept) {
  if (Usable(value)) return false;
  Debug::LogWarning(fmt::format("{}: CharacterController '{}' is negative or not finite; keeping {}", name, field, kept));
  return true;
}
}  // namespace

void CharacterController::SetRadius(float value) {
  if (Refuse(Name(), "radius", value, radius)) return;
  radius = value;
  ShapeChanged();
}

void CharacterController::SetHeight(float value) {
  if (Refuse(Name(), "height", value, height)) return;
  height = value;
  ShapeChanged();
}

// The slope limit, step offset, skin width and minimum distance are read afresh by each move and
// are not part of the Bullet shape, so their setters need no ShapeChanged.
void CharacterController::SetSlopeLimit(float degrees) {
  if (!std::isfinite(degrees) || degrees < 0.0f || degrees > 180.0f) {
    Debug::LogWarning(fmt::format("{}: CharacterController 'slopeLimit' must be between 0 and 180 degrees; keeping {}",
                                  Name(), slopeLimit));
    return;
  }
  slopeLimit = degrees;
}

void CharacterController::SetStepOffset(float value) {
  if (Refuse(Name(), "stepOffset", value, stepOffset)) return;
  stepOffset = value;
}

void CharacterController::SetSkinWidth(float value) {
  if (Refuse(Name(), "skinWidth", value, skinWidth)) return;
  skinWidth = value;
}

void CharacterController::SetMinMoveDistance(float value) {
  if (Refuse(Name(), "minMoveDistance", value, minMoveDistance)) return;
  minMoveDistance = value;
}

// btCapsuleShape wants the length between the cap centres, not the full height. At unit scale,
// radius 0.5 and height 2 give a length of 1; height 0.6 is raised to 1 and gives 0, a sphere.
// WorldDimensions repeats this arithmetic, so the two must change together.
std::unique_ptr<btCollisionShape> CharacterController::CreateShape(glm::vec3 scale) {
  const float r = radius * std::max(scale.x, scale.z);
  const float total = std::max(height * scale.y, 2.0f * r);
  return std::make_unique<btCapsuleShape>(r, total - 2.0f * r);
}

void CharacterController::WorldDimensions(float& worldRadius, float& halfSegment) const {
  const glm::vec3 s = glm::abs(transform().LossyScale());
  worldRadius = radius * std::max(s.x, s.z);
  halfSegment = 0.5f * (std::max(height * s.y, 2.0f * worldRadius) - 2.0f * worldRadius);
}

// Clamps the height onto the segment between the cap centres, then pulls the point in to the
// radius. With the centre at the origin, radius 0.5 and half segment 0.5, (0, 3, 0) lies 2.5 from
// the segment end and comes back as (0, 1, 0). The inside test also keeps a zero length out of the
// division.
glm::vec3 CharacterController::ClosestPoint(glm::vec3 position) const {
  float r = 0.0f, half = 0.0f;
  WorldDimensions(r, half);
  const glm::vec3 c = ShapeCenter();
  const glm::vec3 onSegment = c + kUp * std::clamp(position.y - c.y, -half, half);
  const glm::vec3 d = position - onSegment;
  const float length = glm::length(d);
  if (length <= r) return position;
  return onSegment + d * (r / length);
}

// ---------------------------------------------------------------------------------------------
// Moving

CollisionFlags CharacterController::Move(glm::vec3 motion) {
  if (!IsActiveAndEnabled() || !world || !object) return Engine::CollisionFlags::None;
  if (!IsFinite(motion)) {
    Debug::LogWarning(fmt::format("{}: CharacterController.Move with a non-finite motion; ignored", Name()));
    return Engine::CollisionFlags::None;
  }
  // A teleport through the Transform (or a new scale) takes effect before moving.
  world->PushCollider(*this, false);
  // Tested again after the sync, because everything below dereferences both.
  if (!world || !object) return Engine::CollisionFlags::None;

  Transform& t = transform();
  const glm::vec3 startFoot = t.Position();
  // Sweeps work on the capsule's centre, the Transform on the object's origin. The move only
  // translates, so this difference stays valid to the end.
  const glm::vec3 offset = ShapeCenter() - startFoot;
  hits.clear();
  hitKeep.clear();
  // Too short a motion still resets the results: velocity becomes zero and the flags None, so
  // IsGrounded is false afterwards.
  if (glm::length(motion) < minMoveDistance) {
    velocity = glm::vec3(0.0f);
    collisionFlags = Engine::CollisionFlags::None;
    return collisionFlags;
  }

  const glm::vec3 start = Depenetrate(startFoot + offset);
  const bool stepUp = stepOffset > 0.0f && (motion.x != 0.0f || motion.z != 0.0f);
  Attempt attempt = TryMove(start, motion, stepUp);
  if (stepUp && (attempt.steep || HasFlag(attempt.flags, Engine::CollisionFlags::Sides))) {
    // Lifted, it was stopped (by a beam it could have walked under, say) or it went onto ground
    // too steep to stand on: walk again without the lift and keep whichever went further.
    const size_t liftedHits = hits.size();
    // Appends its contacts behind those of the lifted attempt; `liftedHits` marks the border
    // between the two.
    Attempt level = TryMove(start, motion, false);
    // Squared horizontal distance; height is ignored, since the lift alone would change it.
    auto reach = [&](const Attempt& a) {
      const glm::vec2 d(a.position.x - start.x, a.position.z - start.z);
      return glm::dot(d, d);
    };
    // Bad ground loses even to a shorter level walk. Otherwise a lifted move stopped at 0.2 loses
    // to a level one reaching 0.5, as 0.25 > 0.04; the small margin lets a tie keep the lifted
    // one. `hits` and `hitKeep` must be cut at the same index.
    if (attempt.steep || reach(level) > reach(attempt) + 1e-8f) {
      hits.erase(hits.begin(), hits.begin() + static_cast<long>(liftedHits));
      hitKeep.erase(hitKeep.begin(), hitKeep.begin() + static_cast<long>(liftedHits));
      attempt = level;
    } else {
      hits.resize(liftedHits);
      hitKeep.resize(liftedHits);
    }
  }
  t.SetPosition(attempt.position - offset);
  // The centre is read back from the Transform, so the Bullet object sits exactly where the
  // Transform now puts the shape.
  Place(ShapeCenter());
  const float dt = Time::DeltaTime();
  // Measured from where the object stood before Depenetrate, so being pushed out of an overlap
  // counts as velocity too.
  velocity = dt > 0.0f ? (t.Position() - startFoot) / dt : glm::vec3(0.0f);
  // Stored before delivery, so handlers that ask for the flags or the velocity see this move's.
  collisionFlags = attempt.flags;
  DeliverHits();
  return collisionFlags;
}

bool CharacterController::SimpleMove(glm::vec3 speed) {
  if (!IsFinite(speed)) {
    Debug::LogWarning(fmt::format("{}: CharacterController.SimpleMove with a non-finite speed; ignored", Name()));
    return IsGrounded();
  }
  const float dt = Time::DeltaTime();
  const glm::vec3 gravity = world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
  // Gravity is added even while standing: the small fall presses the capsule down so that the Down
  // pass finds the ground again. At -9.81 and a 0.02 s frame the first fall is 0.0039 m, above the
  // default minMoveDistance.
  fallVelocity += gravity * dt;
  Move(glm::vec3(speed.x, 0.0f, speed.z) * dt + fallVelocity * dt);
  // Without this reset the fall speed would grow while standing, and stepping off a ledge would
  // start at that speed.
  if (IsGrounded()) fallVelocity = glm::vec3(0.0f);
  return IsGrounded();
}

// Up (the requested rise plus the step lift), sideways, then down (the requested fall plus
// the lift): the lifted capsule passes over anything no higher than the step and settles on it.
CharacterController::Attempt CharacterController::TryMove(glm::vec3 start, glm::vec3 motion, bool stepUp) {
  Attempt attempt;
  attempt.position = start;
  const float rise = std::max(motion.y, 0.0f);
  const float lift = stepUp ? stepOffset : 0.0f;
  if (stepUp) {
    // The ground it stood on is a skin below the capsule; a step may be stepOffset above that.
    float r = 0.0f, half = 0.0f;
    WorldDimensions(r, half);
    // With the centre at 1.08, half segment and radius 0.5, skin 0.08 and step 0.3, the ground is
    // at 0 and the limit 0.301. An attempt without the lift keeps the huge default, so no walkable
    // ground is too high for it.
    attempt.stepLimit = start.y - half - r - skinWidth + stepOffset + rise + 1e-3f;
  }
  float lifted = 0.0f;
  if (rise + lift > 0.0f) {
    const float moved = Slide(attempt.position, kUp * (rise + lift), Pass::Up, attempt);
    // Only a shortened requested rise reports Above; a ceiling that cuts into the step lift alone
    // does not.
    if (rise > 0.0f && moved < rise - 1e-4f) attempt.flags |= Engine::CollisionFlags::Above;
    // Only height really gained is given back on the way down: if a ceiling leaves 0.1 of a 0.3
    // lift, the descent adds 0.1. The sweep may also back off, making `moved` negative, hence the
    // floor at zero.
    lifted = std::max(0.0f, moved - rise);
  }
  const glm::vec3 sideways(motion.x, 0.0f, motion.z);
  if (glm::dot(sideways, sideways) > 0.0f) Slide(attempt.position, sideways, Pass::Side, attempt);
  const float fall = std::max(-motion.y, 0.0f) + lifted;
  if (fall > 0.0f) Slide(attempt.position, -kUp * fall, Pass::Down, attempt);
  return attempt;
}

// Moves `position` along `delta` and returns the summed path length, which falls when a pass backs
// off. `delta` must not be zero, because it is normalized.
float CharacterController::Slide(glm::vec3& position, glm::vec3 delta, Pass pass, Attempt& attempt) {
  const float cosLimit = std::cos(glm::radians(slopeLimit));
  const glm::vec3 intended = glm::normalize(delta);
  glm::vec3 remaining = delta;
  float travelled = 0.0f;
  // Each surface met uses up one round; motion left after the last round is dropped.
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = glm::length(remaining);
    if (length < 1e-5f) break;
    const glm::vec3 direction = remaining / length;
    SweepHit hit;
    // Looking one skin further finds surfaces the capsule is already within skin of.
    if (!Sweep(position, position + direction * (length + skinWidth), direction, hit)) {
      position += remaining;
      travelled += length;
      break;
    }
    // Stop a skin short of the surface, measured along its normal. Closer than that already, it
    // backs off only from a surface it faces squarely: backing off a slanted one would lift it.
    const glm::vec3 n = hit.normal;
    // The cosine of the angle between path and surface normal, which turns the skin's
    // perpendicular gap into a distance along the path: at 45 degrees a skin of 0.08 needs 0.113.
    // The floor of 0.05 limits that to twenty skins on grazing contacts.
    const float facing = std::max(-glm::dot(direction, n), 0.05f);
    // A squarely faced hit at 0.05 with a 0.08 skin gives -0.03, a step back; the same hit at 45
    // degrees would give -0.063 and is held at 0. The upper bound removes the extra skin the sweep
    // looked ahead.
    const float travel =
        std::clamp(hit.distance - skinWidth / facing, facing > 0.9f ? -skinWidth : 0.0f, length);
    position += direction * travel;
    travelled += travel;
    // The normal's Y is the cosine of the slope: 45 degrees needs at least 0.707. The tolerance
    // keeps a slope exactly at the limit walkable.
    const bool walkable = n.y >= cosLimit - 1e-4f;

    // The rise ends at its first obstacle; sliding along a slanted ceiling would carry the capsule
    // off sideways.
    if (pass == Pass::Up) {
      if (n.y < 0.0f) {
        hits.push_back({this, hit.collider, hit.collider->AttachedRigidbody(), &hit.collider->gameObject(),
                        &hit.collider->transform(), hit.point, n, direction, travel});
        hitKeep.push_back(hit.collider->shared_from_this());
      }
      break;
    }
    // Recorded before the surface is judged, so floors and walls are reported alike, and a
    // collider met in several rounds appears several times.
    hits.push_back({this, hit.collider, hit.collider->AttachedRigidbody(), &hit.collider->gameObject(),
                    &hit.collider->transform(), hit.point, n, direction, travel});
    // The hit holds raw pointers; this reference keeps the collider alive until its delivery is
    // over.
    hitKeep.push_back(hit.collider->shared_from_this());

    glm::vec3 slideNormal = n;
    if (pass == Pass::Down) {
      glm::vec3 surface(0.0f);
      // A capsule resting on an edge touches it at a slant; the face beyond decides.
      const bool ground = walkable || (ProbeSurface(hit.point, hit.point - position, surface) && surface.y >= cosLimit - 1e-4f);
      // Acceptable ground ends the fall. Only in a lifted attempt can stepLimit turn walkable
      // ground down.
      if (ground && hit.point.y <= attempt.stepLimit) {
        attempt.flags |= Engine::CollisionFlags::Below;
        break;
      }
      if (ground) {
        // The lift carried it over something higher than a step: this attempt does not count.
        attempt.steep = true;
        break;
      }
      // Too steep to stand on: the loop goes on sliding down along the true normal. The mark stays
      // even if a later round finds ground, so a lifted attempt is still replaced.
      attempt.steep = true;
      attempt.flags |= Engine::CollisionFlags::Sides;
    } else {
      glm::vec3 surface(0.0f);
      // Walking up a slope rises along it; an edge or a wall only stops the capsule sideways,
      // so that only the step lift can take it higher.
      const bool slope = walkable && ProbeSurface(hit.point, direction, surface) && glm::dot(surface, n) > 0.95f;
      // A round cap on a box edge may report the normal (-0.6, 0.8, 0), walkable at 45 degrees,
      // while the probe finds the flat top (0, 1, 0). Their dot product of 0.8 misses 0.95, so it
      // is treated as an edge and the capsule does not climb it.
      if (!slope) {
        const glm::vec3 flat(n.x, 0.0f, n.z);
        // An almost vertical normal leaves no horizontal direction to slide along, so the pass
        // ends.
        if (glm::dot(flat, flat) < 1e-8f) break;
        slideNormal = glm::normalize(flat);
        attempt.flags |= Engine::CollisionFlags::Sides;
      }
    }
    glm::vec3 rest = direction * (length - travel);
    // Removes the part that runs into the surface. A rest of (1, 0, 0) against the normal (-0.707,
    // 0, 0.707) becomes (0.5, 0, 0.5), along the wall.
    rest -= slideNormal * glm::dot(rest, slideNormal);
    if (glm::dot(rest, intended) <= 1e-6f) break;  // never slide back against the move
    remaining = rest;
  }
  return travelled;
}

// `direction` must be the unit vector from `from` to `to`, as the callback uses it to drop
// surfaces being left. `hit` is written only when the result is true.
bool CharacterController::Sweep(glm::vec3 from, glm::vec3 to, glm::vec3 direction, SweepHit& hit) const {
  SweepCallback callback;
  callback.self = object.get();
  callback.controller = this;
  callback.world = world;
  callback.layers = world->LayerCollisionMask(gameObject().Layer());
  callback.direction = ToBt(direction);
  const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  // The cast holds because CreateShape makes a capsule, which is convex in Bullet.
  world->impl->world.convexSweepTest(static_cast<const btConvexShape*>(shape.get()), ToBt(from, upright),
                                     ToBt(to, upright), callback);
  if (!callback.collider) return false;
  // The fraction covers the whole sweep, look-ahead included: 0.5 of a 1.08 sweep is 0.54.
  hit.distance = callback.m_closestHitFraction * glm::length(to - from);
  hit.point = ToGlm(callback.point);
  hit.normal = glm::normalize(ToGlm(callback.normal));
  hit.collider = callback.collider;
  return true;
}

// Casts a short ray down beside the contact. For a contact at (1, 0.3, 0) and a direction of +X it
// runs from (1.06, 0.55, 0) to (1.06, 0.05, 0). It fails when `towards` is vertical, as no side
// can be chosen, or when nothing lies within that span.
bool CharacterController::ProbeSurface(glm::vec3 point, glm::vec3 towards, glm::vec3& normal) const {
  glm::vec3 flat(towards.x, 0.0f, towards.z);
  if (glm::dot(flat, flat) < 1e-10f) return false;
  flat = glm::normalize(flat);
  const glm::vec3 from = point + flat * kProbeInset + kUp * kProbeHeight;
  const glm::vec3 to = from - kUp * (2.0f * kProbeHeight);
  ProbeCallback probe(ToBt(from), ToBt(to));
  probe.self = object.get();
  probe.controller = this;
  probe.world = world;
  world->impl->world.rayTest(ToBt(from), ToBt(to), probe);
  if (!probe.hasHit()) return false;
  normal = glm::normalize(ToGlm(probe.m_hitNormalWorld));
  return true;
}

// Up to four rounds, each undoing only the deepest overlap and testing again, so a corner between
// two walls can take two. contactTest reads the pose from the object itself, which is why it is
// moved here; Place later sets the final one.
glm::vec3 CharacterController::Depenetrate(glm::vec3 position) {
  for (int i = 0; i < 4; ++i) {
    object->setWorldTransform(ToBt(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    PenetrationCallback callback;
    callback.self = object.get();
    callback.controller = this;
    callback.world = world;
    callback.layers = world->LayerCollisionMask(gameObject().Layer());
    world->impl->world.contactTest(object.get(), callback);
    if (callback.deepest <= 0.0f) break;
    position += ToGlm(callback.push);
  }
  return position;
}

void CharacterController::Place(glm::vec3 position) {
  // Only the world transform: the step works out the velocity it pushes bodies with.
  object->setWorldTransform(ToBt(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  // The object was moved outside a simulation step, so its broadphase box must be refreshed or
  // queries would look for it at the old place.
  world->impl->world.updateSingleAabb(object.get());
  syncedPosition = position;
  syncedRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void CharacterController::DeliverHits() {
  // Both lists are always filled together, so testing one is enough.
  if (hits.empty()) return;
  // A handler may move this controller again, which fills the lists anew: deliver from spares
  // (fresh ones when nested) and keep their storage for the next move.
  const bool nested = delivering;
  std::vector<ControllerColliderHit> batch;
  std::vector<std::shared_ptr<Object>> keep;
  std::vector<Component*> receivers;
  if (!nested) {
    batch.swap(spareHits);
    keep.swap(spareKeep);
    receivers.swap(spareReceivers);
  }
  batch.clear();
  keep.clear();
  receivers.clear();
  // Taking the contents leaves the member lists empty, so a nested Move can fill them without
  // touching the batch being read.
  batch.swap(hits);
  keep.swap(hitKeep);
  GameObject& owner = gameObject();
  // Holds the object while its handlers run, since one of them may destroy it.
  auto self = owner.shared_from_this();
  // Copied first, so a handler that adds or removes components does not disturb the loop.
  for (const auto& c : owner.Components()) receivers.push_back(c.get());
  delivering = true;
  for (const ControllerColliderHit& hit : batch) {
    // A handler may deactivate the object; delivery then stops for the remaining hits and
    // components alike.
    if (!owner.ActiveInHierarchy()) break;
    for (Component* c : receivers) {
      if (!owner.ActiveInHierarchy()) break;
      if (!c->IsDestroyed()) GuardedCall(*c, "OnControllerColliderHit", [&] { c->OnControllerColliderHit(hit); });
    }
  }
  // Restores the former state instead of clearing it: after a nested delivery the outer one is
  // still using the spares' storage.
  delivering = nested;
  if (!nested) {
    batch.clear();
    // Releases the touched colliders now; the vectors keep their capacity, so later moves rarely
    // allocate.
    keep.clear();
    spareHits.swap(batch);
    spareKeep.swap(keep);
    spareReceivers.swap(receivers);
  }
}

// Exposes the authored fields themselves, not the setters, and leaves out the state of the last
// move.
void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
  t.Field("center", &CharacterController::center)
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth)
      .Field("minMoveDistance", &CharacterController::minMoveDistance);
}

BRASK_REGISTER_COMPONENT(CharacterController);

}  // namespace Engine
