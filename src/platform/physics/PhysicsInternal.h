#pragma once
// Engine-internal: the Bullet side of the physics world, shared by the physics sources only.
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ProxyPairCache.h"

namespace Engine {

class Collider;
class Rigidbody;

namespace PhysicsInternal {

inline btVector3 ToBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(glm::vec3 position, glm::quat rotation) {
  return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(glm::quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Poses closer than this are the same pose: transforms read back after a pull differ by rounding.
inline bool SamePosition(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) <= 1e-12f;
}
inline bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f; }
inline bool SameScale(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) <= 1e-10f;
}

// What a Bullet object stands for, kept in its user index; its user pointer is the Collider, or
// the Rigidbody for a body. Every collider's shape points back to its Collider.
enum Role : int {
  kRoleStatic = 1,
  kRoleTrigger = 2,
  kRoleKinematic = 4,  // a kinematic body, or a part that follows a body
  kRoleDynamic = 8,
  kRoleController = 16,
  kRoleBody = 32,  // a Rigidbody's object: a compound of its colliders, or its only collider's shape
};

// The collider behind a hit: a compound's child by index, or the object's one shape's.
inline Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

inline bool IsTriggerObject(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The collider a contact callback names on one side. Mesh triangles come wrapped in temporary
// shapes, so the object decides for them.
inline Collider* ColliderOfWrapper(const btCollisionObjectWrapper* wrap) {
  if (auto* c = static_cast<Collider*>(wrap->getCollisionShape()->getUserPointer())) return c;
  const btCollisionShape* shape = wrap->getCollisionObject()->getCollisionShape();
  return shape->isCompound() ? nullptr : static_cast<Collider*>(shape->getUserPointer());
}

// Fills a hit from the collider it names.
void FillHit(RaycastHit& hit, Collider& collider);

// A layer mask check on a collider.
bool InMask(const Collider& collider, uint32_t mask);

}  // namespace PhysicsInternal

enum class PhysicsEventKind : uint8_t {
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  CollisionEnter,
  CollisionStay,
  CollisionExit,
};

struct PhysicsWorld::PairState {
  Collider* a = nullptr;  // the collider created first
  Collider* b = nullptr;
  bool trigger = false;
  long seenStep = 0;
  uint32_t slotOfA = 0;  // where the pair sits in the open pairs of a, and of b
  uint32_t slotOfB = 0;
};

struct PhysicsWorld::PendingEvent {
  PhysicsEventKind kind;
  Collider* self = nullptr;
  Collider* other = nullptr;
  std::shared_ptr<Object> keepSelf;   // keeps both objects' memory valid until delivery
  std::shared_ptr<Object> keepOther;
  Ref<Rigidbody> selfBody;
  Ref<Rigidbody> otherBody;
  uint32_t firstContact = 0;
  uint32_t contactCount = 0;
  bool flipNormals = false;
  glm::vec3 relativeVelocity{0.0f};
  glm::vec3 impulse{0.0f};
};

struct PhysicsWorld::Touch {
  Collider* a;
  Collider* b;
  bool trigger;
  uint32_t firstContact;
  uint32_t contactCount;
};

struct PhysicsWorld::Impl {
  struct Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config, PhysicsWorld* owner)
        : btCollisionDispatcher(config), owner(owner) {}
    PhysicsWorld* owner;
  };
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  };
  struct ContactRecord {
    Collider* a;
    Collider* b;
    glm::vec3 point;
    glm::vec3 normal;  // from b towards a
    float separation;
    float impulse;
  };
  struct PairKey {
    uint64_t a, b;
    bool operator==(const PairKey&) const = default;
  };
  struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };

  // Bullet's world, taking a body out of its list of moving bodies by the body's place in it
  // where Bullet searches the whole list; the list keeps Bullet's order.
  struct World final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

   private:
    void Track(btRigidBody* body, int countBefore);
    std::unordered_map<const btRigidBody*, int> movingIndex;
  };

  explicit Impl(PhysicsWorld* owner);
  ~Impl();

  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  PhysicsInternal::ProxyPairCache pairCache;  // before the broadphase, which holds it
  btDbvtBroadphase broadphase{&pairCache};
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  World world;  // last: it goes first

  std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
  // Each collider's open pairs, so a collider that leaves ends its own pairs without a scan of
  // all; each pair knows its places in both lists.
  std::unordered_map<const Collider*, std::vector<PairKey>> pairsOf;
  void LinkPair(const PairKey& key, PairState& pair) {
    auto& ofA = pairsOf[pair.a];
    pair.slotOfA = static_cast<uint32_t>(ofA.size());
    ofA.push_back(key);
    auto& ofB = pairsOf[pair.b];
    pair.slotOfB = static_cast<uint32_t>(ofB.size());
    ofB.push_back(key);
  }
  void UnlinkPair(const PairState& pair) {
    DetachPair(pair.a, pair.slotOfA);
    DetachPair(pair.b, pair.slotOfB);
  }
  // Takes the key at `slot` out of the collider's list; the list's last key fills the hole.
  void DetachPair(const Collider* c, uint32_t slot) {
    auto it = pairsOf.find(c);
    if (it == pairsOf.end()) return;
    auto& keys = it->second;
    if (slot + 1 < keys.size()) {
      keys[slot] = keys.back();
      PairState& moved = pairs.at(keys[slot]);
      (moved.a == c ? moved.slotOfA : moved.slotOfB) = slot;
    }
    keys.pop_back();
    if (keys.empty()) pairsOf.erase(it);
  }
  std::vector<Touch> touches;
  std::vector<Touch> endedPairs;
  std::vector<Collider*> scratchColliders;
  std::vector<Collider*> candidates;
  std::vector<Collider*> touched;
  // The last narrow test of each trigger pair whose other side is an object of its own: while
  // neither object moves, the test would answer the same, so it is not run again. Shapes never
  // change in place (a new shape is a new collider in the world), so any collider joining or
  // leaving the world forgets every answer.
  struct TriggerTest {
    btTransform trigger;
    btTransform other;
    uint64_t step = 0;
    bool touching = false;
  };
  std::unordered_map<PairKey, TriggerTest, PairKeyHash> triggerTests;
  std::vector<ContactRecord> contacts;
  std::vector<PendingEvent> events;       // this step's
  std::vector<PendingEvent> leaveEvents;  // exits of colliders that left, delivered at the next step
  std::vector<PendingEvent> delivering;
  std::vector<ContactRecord> deliveringContacts;
  std::vector<Component*> receivers;
  std::vector<const btCollisionObject*> movedStatics;
  Collision scratch;
};

}  // namespace Engine
