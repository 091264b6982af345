#pragma once
// Base of the physics shapes. A collider joins the current PhysicsWorld when it is enabled and
// leaves it when it is disabled, its object deactivated or destroyed; while in, it follows its
// object's transform, scale included. With a Rigidbody on its object or on a parent it moves
// with that body; without one it is static. A trigger collides with nothing and reports the
// colliders overlapping it instead. Changes of size or of isTrigger take effect at once.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace Engine {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);

  // The body this collider moves with (its object's or the nearest parent's), or null.
  Rigidbody* AttachedRigidbody() const;
  // The world-space box around the shape; zero-sized at the object's position while the collider is off.
  Engine::Bounds Bounds() const;
  // The point of the shape nearest to `position`, which is returned itself when inside the shape.
  virtual glm::vec3 ClosestPoint(glm::vec3 position) const = 0;

  // True while the collider is part of a physics world (enabled, active, with a usable shape).
  bool InWorld() const { return world != nullptr; }

  static void Reflect(TypeBuilder<Collider>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape in the collider's own frame (its centre at the origin) with the object's world scale
  // applied; null when there is nothing to collide with.
  virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) = 0;
  // Repairs unusable authored values, naming the object and the field on the developer log.
  virtual void Validate() {}
  // The shape's centre in the object's local space.
  virtual glm::vec3 LocalCenter() const = 0;
  // The shape's rotation in world space; a character controller's capsule stays upright.
  virtual glm::quat ShapeRotation() const;
  // Rebuilds the shape after its dimensions changed.
  void ShapeChanged();

  // World pose of the shape's frame from the object's transform.
  glm::vec3 ShapeCenter() const;

  bool isTrigger = false;
  bool isController = false;  // a CharacterController: never part of a body, counts as one for triggers
  bool isConcave = false;     // a triangle mesh: cannot be part of a body's compound

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class CharacterController;

  PhysicsWorld* world = nullptr;
  Rigidbody* body = nullptr;                  // body it moves with while in the world
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // its own Bullet object, unless it is part of a body's compound
  int childIndex = -1;                        // slot in the body's compound
  size_t worldIndex = 0;
  size_t followerIndex = 0;                   // slot in the world's followers while it rides on a body
  uint64_t serial = 0;                        // creation order: fixes the order of notifications
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedScale{1.0f};
  int syncedLayer = 0;
  int pairCount = 0;                          // trigger or contact pairs it is part of
  std::vector<Collider*> ignored;             // Physics::IgnoreCollision partners
  mutable uint32_t queryStamp = 0;            // deduplicates overlap query results
};

}  // namespace Engine
