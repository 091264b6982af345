/*
 * Holds a body's settings as fields and mirrors them into a Bullet body while `rb` is set.
 * Enabling checks the fields and then joins the current world; from there setters refuse unusable
 * numbers, store good ones and push them on through ApplySettings or ApplyDamping. Pose and
 * velocity are read from Bullet while `rb` is set, otherwise from the transform and the fields.
 * Forces and torques need a dynamic body and wake it, while move targets are only stored. The end
 * of the code ties the settings to their names in JSON.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
constexpr float kFriction = 0.6f;
// A body sleeps below a kinetic energy per unit mass of 0.005, written here as speeds.
constexpr float kSleepLinear = 0.1f;
// The linear limit follows from 0.5 * 0.1 * 0.1 = 0.005. Bullet tests the two speeds separately,
// and both must stay below their limit before the body may sleep.
constexpr float kSleepAngular = 0.1f;

// Drag slows a body by (1 - drag * dt) each step; Bullet scales velocity by (1 - d)^dt, so d is
// chosen to give the same factor.
float BulletDamping(float drag, float dt) {
  // With drag 1 and dt 0.02 the factor is 0.98 and d is 1 - 0.98^50, about 0.636; Bullet's (1 -
  // 0.636)^0.02 gives 0.98 back. The clamp matters for strong drag: from 50 upwards at this dt the
  // factor is 0, d is 1 and the body stops within the step, where a negative base would give NaN.
  const float factor = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  return 1.0f - std::pow(factor, 1.0f / dt);
}
}  // namespace

Rigidbody::Rigidbody() = default;

// The world lists its bodies by raw pointer, so a body must leave before its memory goes.
Rigidbody::~Rigidbody() {
  if (world) world->RemoveBody(*this);
}

// Validation comes first so that the world takes in a body whose settings are already usable.
void Rigidbody::OnEnable() {
  Validate();
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world) world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world) world->RemoveBody(*this);
}

// Reflection writes the fields directly, past the checks in the setters, so they are checked again
// here. A setter can keep the previous value; here there may be no good one, so a default takes
// its place.
void Rigidbody::Validate() {
  // NaN compares false with everything, so `mass <= 0` alone would let it through.
  if (!IsFinite(mass) || mass <= 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'mass' must be above zero; using 1", Name()));
    mass = 1.0f;
  }
  if (!IsFinite(drag) || drag < 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'drag' is negative or not finite; using 0", Name()));
    drag = 0.0f;
  }
  if (!IsFinite(angularDrag) || angularDrag < 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'angularDrag' is negative or not finite; using 0.05", Name()));
    angularDrag = 0.05f;
  }
  const auto mode = static_cast<int>(collisionDetectionMode);
  // ContinuousSpeculative serves as the upper bound, so a mode numbered above it would be turned
  // into Discrete until this test is changed.
  if (mode < 0 || mode > static_cast<int>(Engine::CollisionDetectionMode::ContinuousSpeculative)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'collisionDetectionMode' {} is unknown; using Discrete", Name(), mode));
    collisionDetectionMode = Engine::CollisionDetectionMode::Discrete;
  }
  const auto all = static_cast<uint32_t>(RigidbodyConstraints::FreezeAll);
  if (static_cast<uint32_t>(constraints) & ~all) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'constraints' has unknown flags; they are dropped", Name()));
    constraints = static_cast<RigidbodyConstraints>(static_cast<uint32_t>(constraints) & all);
  }
}

// Inertia depends on mass, so all settings are applied again, not the mass alone.
void Rigidbody::SetMass(float value) {
  if (!IsFinite(value) || value <= 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'mass' must be above zero; keeping {}", Name(), mass));
    return;
  }
  mass = value;
  ApplySettings();
}

// Damping depends on nothing but drag and the step length, so the other settings are left alone.
void Rigidbody::SetDrag(float value) {
  if (!IsFinite(value) || value < 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'drag' is negative or not finite; keeping {}", Name(), drag));
    return;
  }
  drag = value;
  if (rb) ApplyDamping(Time::FixedDeltaTime());
}

void Rigidbody::SetAngularDrag(float value) {
  if (!IsFinite(value) || value < 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'angularDrag' is negative or not finite; keeping {}", Name(), angularDrag));
    return;
  }
  angularDrag = value;
  if (rb) ApplyDamping(Time::FixedDeltaTime());
}

void Rigidbody::SetUseGravity(bool value) {
  useGravity = value;
  ApplySettings();
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic == value) return;
  // The pointer is kept in a local so that the rejoin below does not depend on what the removal
  // leaves in `world`.
  PhysicsWorld* w = world;
  // Bullet sorts bodies into static, kinematic and dynamic when they join: rejoin.
  if (w) w->RemoveBody(*this);
  isKinematic = value;
  // A body that becomes dynamic has its stored velocities cleared between leaving and rejoining,
  // so no old motion is left in the fields.
  if (!isKinematic) {
    velocity = glm::vec3(0.0f);
    angularVelocity = glm::vec3(0.0f);
  }
  if (w) w->AddBody(*this);
}

void Rigidbody::SetCollisionDetectionMode(Engine::CollisionDetectionMode value) {
  collisionDetectionMode = value;
  ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
  constraints = value & RigidbodyConstraints::FreezeAll;
  ApplySettings();
}

// Only the three rotation flags change; frozen position axes stay as they are.
void Rigidbody::SetFreezeRotation(bool value) {
  SetConstraints(value ? constraints | RigidbodyConstraints::FreezeRotation
                       : constraints & ~RigidbodyConstraints::FreezeRotation);
}

// The converted values fit one step length only, so that length is kept in `dampingStep`. The test
// is written as a negated `>` to refuse NaN as well as zero, which would otherwise reach the
// division by dt.
void Rigidbody::ApplyDamping(float fixedDelta) {
  if (!rb || !(fixedDelta > 0.0f)) return;
  rb->setDamping(BulletDamping(drag, fixedDelta), BulletDamping(angularDrag, fixedDelta));
  dampingStep = fixedDelta;
}

// Writes every Bullet setting afresh from the fields, so it can be called after any change and
// repeated without piling up. Without a Bullet body it does nothing and the fields simply keep the
// values.
void Rigidbody::ApplySettings() {
  if (!rb) return;
  const int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (isKinematic) {
    rb->setMassProps(0.0f, btVector3(0, 0, 0));
    // setMassProps marks a body of zero mass as static. Setting the flags afterwards, from the
    // copy with both bits cleared, leaves it kinematic only; the other order would leave both bits
    // on.
    rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // A solid ball has 2/5 * mass * radius², here 0.4 * 0.25 = 0.1 per unit of mass. Zero inertia
    // would mean to Bullet that the body cannot turn.
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball, for a body without shapes
    if (!colliders.empty()) rb->getCollisionShape()->calculateLocalInertia(mass, inertia);
    rb->setMassProps(mass, inertia);
    rb->setCollisionFlags(flags);
    // Only the state set for kinematic bodies is undone, so a sleeping dynamic body is not woken
    // by a settings change. It has to be forced, because setActivationState does not leave
    // DISABLE_DEACTIVATION.
    if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
  }
  rb->updateInertiaTensor();

  if (useGravity && !isKinematic) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(world ? world->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f)));
  } else {
    // The flag keeps Bullet from handing the world's gravity to this body when it joins or when
    // that gravity changes. The body's own gravity is a separate value and has to be zeroed too.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }

  auto factor = [&](RigidbodyConstraints flag) { return HasFlag(constraints, flag) ? 0.0f : 1.0f; };
  const btVector3 linear(factor(RigidbodyConstraints::FreezePositionX), factor(RigidbodyConstraints::FreezePositionY),
                         factor(RigidbodyConstraints::FreezePositionZ));
  const btVector3 angular(factor(RigidbodyConstraints::FreezeRotationX), factor(RigidbodyConstraints::FreezeRotationY),
                          factor(RigidbodyConstraints::FreezeRotationZ));
  rb->setLinearFactor(linear);
  rb->setAngularFactor(angular);
  // The factors affect only later forces and impulses, so speed the body already has along a
  // frozen axis is removed here.
  rb->setLinearVelocity(rb->getLinearVelocity() * linear);
  rb->setAngularVelocity(rb->getAngularVelocity() * angular);

  float sweptRadius = 0.0f;
  // Without colliders there is no real shape to measure. The radius then stays 0, as it does for
  // Discrete, and a zero threshold turns Bullet's continuous test off.
  if (collisionDetectionMode != Engine::CollisionDetectionMode::Discrete && !colliders.empty()) {
    btVector3 lo, hi;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    sweptRadius = 0.5f * std::min({size.x(), size.y(), size.z()});
  }
  // A swept sphere inside the shape catches what a step would otherwise jump over.
  rb->setCcdMotionThreshold(sweptRadius * 0.5f);
  // For a box of 1 x 2 x 0.4 the half thickness is 0.2, so the sweep starts once a step moves the
  // body more than 0.1 and uses a sphere of radius 0.18.
  rb->setCcdSweptSphereRadius(sweptRadius * 0.9f);

  rb->setFriction(kFriction);
  rb->setRestitution(0.0f);
  rb->setSleepingThresholds(kSleepLinear, kSleepAngular);
  ApplyDamping(Time::FixedDeltaTime());
}

glm::vec3 Rigidbody::Velocity() const { return rb ? ToGlm(rb->getLinearVelocity()) : velocity; }

// Without a Bullet body the value waits in the field. With one, a kinematic body ignores it, and
// frozen axes are masked out because setLinearVelocity does not apply the linear factor itself.
void Rigidbody::SetVelocity(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'velocity' is not finite; ignored", Name()));
    return;
  }
  if (!rb) {
    velocity = value;
    return;
  }
  if (isKinematic) return;
  rb->setLinearVelocity(ToBt(value) * rb->getLinearFactor());
  // A sleeping body is not moved by the step, so the new speed would have no effect without waking
  // it.
  rb->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const { return rb ? ToGlm(rb->getAngularVelocity()) : angularVelocity; }

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody 'angularVelocity' is not finite; ignored", Name()));
    return;
  }
  if (!rb) {
    angularVelocity = value;
    return;
  }
  if (isKinematic) return;
  rb->setAngularVelocity(ToBt(value) * rb->getAngularFactor());
  rb->activate(true);
}

// This is the simulation's pose, so a transform moved by script shows here only after it has been
// pushed.
glm::vec3 Rigidbody::Position() const { return rb ? ToGlm(rb->getWorldTransform().getOrigin()) : transform().Position(); }

glm::quat Rigidbody::Rotation() const {
  return rb ? ToGlm(rb->getWorldTransform().getRotation()) : transform().Rotation();
}

// Force and Acceleration add up in Bullet and act during the step; Impulse and VelocityChange
// alter the velocity at once. The two modes that ignore mass multiply by it first to cancel
// Bullet's division: a change of 2 on a mass of 5 is an impulse of 10, and 10 / 5 is 2 again.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!IsFinite(force)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody.AddForce with a non-finite force; ignored", Name()));
    return;
  }
  if (!rb || isKinematic) return;
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: rb->applyCentralForce(ToBt(force * mass)); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rb->applyCentralImpulse(ToBt(force * mass)); break;
  }
  rb->activate(true);
}

// The force is given along the body's own axes and turned into world axes here; the checks and the
// kinematic test are left to AddForce.
void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!IsFinite(torque)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody.AddTorque with a non-finite torque; ignored", Name()));
    return;
  }
  if (!rb || isKinematic) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    // Inverting the inverse tensor gives the inertia in world axes, which cancels Bullet's own
    // division and leaves `t` as the angular acceleration.
    case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::VelocityChange:
      // Setting the velocity directly passes by the angular factor, so it is applied by hand to
      // keep frozen axes still.
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  if (!IsFinite(force) || !IsFinite(position)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody.AddForceAtPosition with a non-finite value; ignored", Name()));
    return;
  }
  if (!rb || isKinematic) return;
  // Bullet takes the point relative to the centre of mass, not in world space. A force (0, 10, 0)
  // at arm (1, 0, 0) pushes the body and also adds a torque of (0, 0, 10).
  const btVector3 arm = ToBt(position) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb->applyForce(ToBt(force), arm); break;
    case ForceMode::Acceleration: rb->applyForce(ToBt(force * mass), arm); break;
    case ForceMode::Impulse: rb->applyImpulse(ToBt(force), arm); break;
    case ForceMode::VelocityChange: rb->applyImpulse(ToBt(force * mass), arm); break;
  }
  rb->activate(true);
}

// Pushes at the collider point nearest to the explosion, so a hit off the centre also spins the
// body. The force falls linearly to zero at the radius: at distance 2.5 of 10 it is 0.75 of the
// full value. A radius of 0 means full force at any distance.
void Rigidbody::AddExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!IsFinite(explosionForce) || !IsFinite(explosionPosition) || !IsFinite(explosionRadius) ||
      !IsFinite(upwardsModifier) || explosionRadius < 0.0f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody.AddExplosionForce with an unusable value; ignored", Name()));
    return;
  }
  if (!rb || isKinematic) return;
  const glm::vec3 centre = Position();
  // The centre is the first candidate, so a body without colliders is still pushed.
  glm::vec3 nearest = centre;
  float distance = glm::length(centre - explosionPosition);
  for (const Collider* c : colliders) {
    const glm::vec3 p = c->ClosestPoint(explosionPosition);
    const float d = glm::length(p - explosionPosition);
    if (d < distance) {
      distance = d;
      nearest = p;
    }
  }
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  // Lowering the origin tilts the push upwards without changing range or falloff. For a point 3 to
  // the side at the same height, a modifier of 4 gives the direction (0.6, 0.8) in side and up.
  const glm::vec3 from = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 direction = nearest - from;
  // An explosion right on the nearest point gives no direction to normalise, so the centre is
  // tried next and then straight up.
  if (glm::dot(direction, direction) < 1e-12f) direction = centre - from;
  if (glm::dot(direction, direction) < 1e-12f) direction = glm::vec3(0.0f, 1.0f, 0.0f);
  AddForceAtPosition(glm::normalize(direction) * (explosionForce * falloff), nearest, mode);
}

// Both speeds are cleared so that the body does not carry on with old motion when something wakes
// it.
void Rigidbody::Sleep() {
  if (!rb || isKinematic) return;
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (rb) rb->activate(true);
}

bool Rigidbody::IsSleeping() const { return rb && rb->getActivationState() == ISLAND_SLEEPING; }

// With a Bullet body this only records the target, so a second call before it is used replaces the
// first. Without one there is no step to wait for and the transform moves at once.
void Rigidbody::MovePosition(glm::vec3 position) {
  if (!IsFinite(position)) {
    Debug::LogWarning(fmt::format("{}: Rigidbody.MovePosition to a non-finite position; ignored", Name()));
    return;
  }
  if (!rb) {
    transform().SetPosition(position);
    return;
  }
  movePosition = position;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  // A quaternion near zero length cannot be normalised. Other lengths are accepted and scaled to 1
  // below.
  if (!IsFinite(rotation) || glm::dot(rotation, rotation) < 1e-12f) {
    Debug::LogWarning(fmt::format("{}: Rigidbody.MoveRotation to an unusable rotation; ignored", Name()));
    return;
  }
  if (!rb) {
    transform().SetRotation(glm::normalize(rotation));
    return;
  }
  moveRotation = glm::normalize(rotation);
}

// Constraints read as a number (the flag bits), a flag name, or a list of flag names.
template <>
struct FieldCodec<RigidbodyConstraints> {
  // Collects the flags in `bits` and assigns `value` only at the end, so one bad entry in a list
  // leaves the old value whole. Names are combined with OR, so repeats do no harm and an empty
  // list means no constraints.
  static bool Read(const nlohmann::json& json, RigidbodyConstraints& value, ReadContext& context) {
    auto named = [&](const nlohmann::json& name, uint32_t& bits) {
      int64_t flag = 0;
      if (!detail::ReadEnum(name, typeid(RigidbodyConstraints), flag, context)) return false;
      bits |= static_cast<uint32_t>(flag);
      return true;
    };
    uint32_t bits = 0;
    if (json.is_array()) {
      for (const auto& name : json)
        if (!named(name, bits)) return false;
    } else if (json.is_number_unsigned() || json.is_number_integer()) {
      const int64_t raw = json.get<int64_t>();
      // Unlike Validate, which drops unknown bits, this refuses the whole number. An unsigned
      // value too large for int64_t turns negative in the conversion and is refused as well.
      if (raw < 0 || (static_cast<uint64_t>(raw) & ~static_cast<uint64_t>(RigidbodyConstraints::FreezeAll))) {
        context.Warn(fmt::format("{} is not a set of RigidbodyConstraints flags", raw));
        return false;
      }
      bits = static_cast<uint32_t>(raw);
    } else if (!named(json, bits)) {
      return false;
    }
    value = static_cast<RigidbodyConstraints>(bits);
    return true;
  }
  // Written as the number, which Read takes back for any combination of known flags.
  static nlohmann::json Write(const RigidbodyConstraints& value, WriteContext&) {
    return static_cast<uint32_t>(value);
  }
};

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
      .Field("constraints", &Rigidbody::constraints)
      .MaxPerLoad(MaxPerLoad);
}

BRASK_REGISTER_COMPONENT(Rigidbody);
BRASK_REGISTER_ENUM(CollisionDetectionMode, {{"Discrete", CollisionDetectionMode::Discrete},
                                             {"Continuous", CollisionDetectionMode::Continuous},
                                             {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                             {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
// Group names such as FreezeRotation stand for several bits, so a list may mix them with single
// axes.
BRASK_REGISTER_ENUM(RigidbodyConstraints, {{"None", RigidbodyConstraints::None},
                                           {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                           {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                           {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                           {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                           {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                           {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                           {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                           {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                           {"FreezeAll", RigidbodyConstraints::FreezeAll}});
BRASK_REGISTER_ENUM(ForceMode, {{"Force", ForceMode::Force},
                                {"Acceleration", ForceMode::Acceleration},
                                {"Impulse", ForceMode::Impulse},
                                {"VelocityChange", ForceMode::VelocityChange}});

}  // namespace Engine
