#pragma once
// Puts its object under the physics simulation: the colliders on its object and on children
// (up to another Rigidbody) form its shape. A dynamic body is moved by gravity, forces and
// contacts, and its Transform follows after every fixed step; a kinematic one is moved by its
// Transform or MovePosition/MoveRotation and pushes dynamic bodies without being pushed.
// The centre of mass is the object's origin. Forces act at the next fixed step; velocity reads
// return what the last step left (plus impulses and velocity changes added since).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace Engine {

class PhysicsWorld;
class Collider;
template <class T>
class TypeBuilder;

// Force: newtons over the step, scaled by mass. Acceleration: m/s² over the step, mass ignored.
// Impulse: N·s at once, scaled by mass. VelocityChange: m/s at once, mass ignored.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Discrete may let fast small bodies pass through thin walls; the continuous modes sweep them
// (Bullet sweeps a body made of one collider centred on it; other bodies stay discrete).
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Freezes motion along world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Values that cannot be used (mass not above zero, negative drag, non-finite numbers) are
  // reported on the developer log and the previous value is kept.
  float Mass() const { return mass; }
  void SetMass(float value);
  float Drag() const { return drag; }
  void SetDrag(float value);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float value);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value);
  bool IsKinematic() const { return isKinematic; }
  void SetIsKinematic(bool value);
  Engine::CollisionDetectionMode CollisionDetectionMode() const { return collisionDetectionMode; }
  void SetCollisionDetectionMode(Engine::CollisionDetectionMode value);
  RigidbodyConstraints Constraints() const { return constraints; }
  void SetConstraints(RigidbodyConstraints value);
  bool FreezeRotation() const { return HasFlag(constraints, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool value);

  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 value);
  // Radians per second, world axes.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 value);
  // The body's pose in the simulation (its Transform's after each step).
  glm::vec3 Position() const;
  glm::quat Rotation() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // The force acts at a world point, so it also turns the body.
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `explosionPosition`, at the point of its colliders nearest to it,
  // with a force falling linearly to zero at `explosionRadius` (no falloff with radius 0). The
  // direction is taken from a point `upwardsModifier` below the explosion, which lifts the body.
  void AddExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Kinematic bodies travel there during the next step, pushing what is in the way; a dynamic
  // body is placed there.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  // Rigid bodies one load of level data may build. Bodies heaped in one place all touch: their
  // contact pairs grow with the square of their number (500 make 125,000 pairs, 2,000 make two
  // million), so past this the rest of the level's bodies are refused, not the machine's memory.
  static constexpr int MaxPerLoad = 500;

  static void Reflect(TypeBuilder<Rigidbody>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  void ApplySettings();
  void ApplyDamping(float fixedDelta);
  void Validate();

  // Authored fields.
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  Engine::CollisionDetectionMode collisionDetectionMode = Engine::CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // Kept while the body is out of the world, applied when it joins.
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};

  PhysicsWorld* world = nullptr;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<Collider*> colliders;  // compound children, in child order
  std::vector<Collider*> followers;  // its colliders with Bullet objects of their own (triggers, meshes)
  size_t worldIndex = 0;
  std::optional<glm::vec3> movePosition;
  std::optional<glm::quat> moveRotation;
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 preStepVelocity{0.0f};
  float dampingStep = -1.0f;  // the step the damping factors were worked out for
};

}  // namespace Engine
