#pragma once
// The physics simulation of a Runtime, on Bullet. Made beside the runtime
// (`PhysicsWorld physics(runtime);`), it adds itself to the frame loop and steps once per fixed
// step by exactly the fixed delta, without substeps, so a scene and its input always play out
// the same. A step: push the poses of colliders and bodies whose transforms moved, step, pull the
// dynamic bodies' poses into their Transforms, then deliver notifications.
//
// Notifications go to every component of the collider's object and, when the collider sits on a
// child of its body, of the body's object, including disabled components, never to inactive objects.
// - Trigger enter / stay / exit, to both parties, when a trigger overlaps another collider and one
//   side has a Rigidbody (kinematic counts) or is a CharacterController. Enter on the first step of
//   the overlap, stay on every later step, exit on the first step without it.
// - Collision enter / stay / exit, to both parties, while two solid colliders touch and one side
//   is a dynamic (non-kinematic) body.
// - A collider that leaves the world (disabled, deactivated, destroyed) ends its pairs: the other
//   party gets the exit at the next step.
// Pairs filtered by the layer matrix or Physics::IgnoreCollision neither touch nor notify. Every
// event of a step is collected before any is delivered, in creation order of the colliders, so a
// handler may destroy, disable or move anything.
//
// Queries see the poses pushed at the last step (or by SyncTransforms); colliders join and leave
// the world at once.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/LayerMask.h"
#include "platform/core/Runtime.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btConvexShape;
class btCollisionShape;
class btCollisionObject;
class btCollisionDispatcher;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace Engine {

class Collider;
class Rigidbody;
class CharacterController;
class GameObject;
enum class PhysicsEventKind : uint8_t;

class PhysicsWorld final : public FrameSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current runtime, or null.
  static PhysicsWorld* Current();

  int Order() const override { return -1000; }
  void FixedStep(float fixedDelta) override;

  glm::vec3 Gravity() const;
  void SetGravity(glm::vec3 value);
  // The most pairs of colliders whose boxes overlap that the world keeps (each holds contact
  // memory); pairs past it are ignored, with one warning naming the first two objects refused.
  size_t PairLimit() const;
  void SetPairLimit(size_t limit);
  size_t PairCount() const;
  bool QueriesHitTriggers() const { return queriesHitTriggers; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  // Restores the full layer matrix.
  void ResetLayerCollisions();
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Applies a level manifest's "physics" section, after going back to the defaults (also when the
  // section is null): {"gravity": [x, y, z], "queriesHitTriggers": bool,
  // "ignoreLayerCollisions": [["Player", "Items"], [8, 9], ...]}. Layers go by name or number;
  // unusable entries are reported, naming `label`, and skipped.
  void ApplyLevelSettings(const nlohmann::json& section, std::string_view label);

  // Pushes every moved transform into the simulation now.
  void SyncTransforms();
  long StepCount() const { return stepCount; }
  size_t ColliderCount() const { return colliders.size(); }

  // Queries behind the static Physics functions. Directions need not be normalised; a zero or
  // non-finite direction, a negative distance or radius hits nothing.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  // Whether the nearest hit is `target`, the ray cut at the far side of the target's shape.
  bool RaycastHitsFirst(const Collider& target, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                        uint32_t layerMask, QueryTriggerInteraction triggers);
  // Every hit along the ray, nearest first, into `hits` (cleared first).
  void RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                  QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits);
  // The nearest hit of `shape`, moved from `origin` with `rotation` along `direction`. Colliders
  // the shape already overlaps at the start are not hit.
  bool ShapeCast(const btConvexShape& shape, glm::vec3 origin, glm::quat rotation, glm::vec3 direction,
                 float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
  // Colliders overlapping `shape` at a pose, each once, in no particular order. Stops after
  // `limit` results; returns how many were found.
  size_t Overlap(const btConvexShape& shape, glm::vec3 position, glm::quat rotation, uint32_t layerMask,
                 QueryTriggerInteraction triggers, std::vector<Collider*>* results, size_t limit);
  size_t Overlap(const btConvexShape& shape, glm::vec3 position, glm::quat rotation, uint32_t layerMask,
                 QueryTriggerInteraction triggers, std::span<Collider*> results);

  // The Bullet world itself, for engine code and benchmarks.
  btDiscreteDynamicsWorld& BulletWorld();

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  struct Impl;
  struct PairState;
  struct PendingEvent;
  struct Touch;

  // Membership.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider, bool endPairs);
  void RebuildCollider(Collider& collider);
  void AttachOwnObject(Collider& collider);
  void DetachOwnObject(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void RebuildBody(Rigidbody& body);
  void BuildCompound(Rigidbody& body);
  int BodyGroup(const Rigidbody& body) const;
  int BodyMask(const Rigidbody& body) const;
  void RefreshFilterBits();
  Rigidbody* FindBodyFor(const Collider& collider, const Rigidbody* excluded) const;
  void EndPairsOf(Collider& collider);
  void AddFollower(Collider& collider);
  void DropFollower(Collider& collider);
  void RefreshPairsOf(Collider& collider);
  void RefreshAllPairs();

  // Stepping.
  void PushTransforms(float fixedDelta);
  void PushCollider(Collider& collider, bool force);
  void PushBody(Rigidbody& body, float fixedDelta);
  void PullBodies();
  void WakeBodiesTouchingMovedStatics();

  // Notifications.
  void DetectTriggers();
  void DetectCollisions();
  void ResolvePairs();
  void Emit(PhysicsEventKind kind, const Touch& touch);
  glm::vec3 VelocityOf(const Collider& collider, bool beforeStep) const;
  void Deliver();
  void DeliverEvent(const PendingEvent& event);
  void Send(GameObject& object, const PendingEvent& event);

  // Queries.
  bool ClipToWorld(glm::vec3 origin, glm::vec3 unit, float margin, float& distance) const;
  bool HitsTriggers(QueryTriggerInteraction triggers) const;

  // Bullet callbacks.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
  static bool NeedsBroadphasePair(const btCollisionObject* a, const btCollisionObject* b);
  static Rigidbody* BodyOf(const btCollisionObject* object);

 public:
  // Engine-internal: filters shared with the queries and the character controller.
  bool CollidersInteract(const Collider& a, const Collider& b) const;
  bool TriggerPairAllowed(const Collider& trigger, const Collider& other) const;
  static uint64_t SerialOf(const Collider& collider);
  // Whether a body's compound holds a collider on one of the mask's layers.
  static bool AnyChildInMask(const btCollisionObject* compound, uint32_t mask);
  // False when the collider was already marked with this query's stamp.
  static bool MarkOnce(const Collider& collider, uint32_t stamp);
  uint32_t LayerCollisionMask(int layer) const { return layerMasks[static_cast<size_t>(layer & 31)]; }

 private:
  Runtime& runtime;
  std::unique_ptr<Impl> impl;
  bool queriesHitTriggers = true;
  long stepCount = 0;
  uint32_t layerMasks[LayerMask::Count];
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  // Colliders with objects of their own that ride on a body, in the order they joined. One that
  // leaves leaves a hole (null), so leaving costs no search and the order stays; holes are
  // squeezed out once they are half the list.
  std::vector<Collider*> followers;
  size_t followerHoles = 0;
  uint32_t queryStamp = 0;
};

}  // namespace Engine
