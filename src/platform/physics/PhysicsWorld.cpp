/*
 * Keeps a Bullet world in step with the engine's Transforms and answers ray, sweep and overlap
 * queries against it. A solid convex collider under a Rigidbody becomes part of that body's shape;
 * other colliders get a Bullet object of their own, and those under a body are also listed as
 * followers. FixedStep pushes Transforms in, steps once, pulls body poses back, collects touches,
 * compares them with the pairs still open and finally calls the components. Role bits in an
 * object's user index say whether its user pointer is a Rigidbody or a Collider. Collider serials
 * order pairs and events, so results do not depend on container order.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAlignedAllocator.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/CallbackGuard.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsInternal;

namespace {
// Bullet's child-pair callbacks are plain function pointers without a context argument, so
// ChildPairAllowed finds the world through this. The newest world owns it, and the destructor
// resets it only when it still points at the world being destroyed.
PhysicsWorld* currentWorld = nullptr;
// Given to the objects made in AttachOwnObject. Bullet's default rule multiplies the two frictions
// of a contact, so two surfaces at 0.6 meet with 0.36.
constexpr float kFriction = 0.6f;

uint64_t OrderOf(const Collider* c);

// Removes each copy of the value and keeps the order of the rest; a value that is not in the list
// changes nothing.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Bullet allocates through malloc, which answers null where operator new would call the
// new-handler or throw: with this allocator a physics step that runs out of memory fails the way
// every other allocation does (a clear message, never a crash). Memory stays malloc's, so what
// Bullet allocated before this was installed is freed the same way.
void* BulletAllocate(size_t size) {
  // Follows the contract of operator new: an installed handler may free some memory and return,
  // after which malloc is tried again. The loop ends with memory, with an exception, or with a
  // handler that does not return.
  for (;;) {
    // malloc may answer null for a size of 0, which would look like running out of memory here, so
    // an empty request asks for one byte.
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}
void BulletFree(void* memory) { std::free(memory); }
// The value only exists so that its initialiser runs: the allocator is installed while the
// program's globals are being set up, without a call from elsewhere.
[[maybe_unused]] const bool bulletAllocatorInstalled = [] {
  btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
  return true;
}();
}  // namespace

// ---------------------------------------------------------------------------------------------
// Bullet plumbing

PhysicsWorld::Impl::Impl(PhysicsWorld* owner)
    : dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config) {
  pairCache.setOverlapFilterCallback(&filter);
  pairCache.onFirstRefused = [this](btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const auto name = [](btBroadphaseProxy* proxy) -> std::string {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Bullet gives new objects a user index of -1, which has all bits set. Testing role bits
      // before ruling out values of 0 or less would take an unmarked object for a body and cast
      // its pointer wrongly.
      if (!object || !object->getUserPointer() || object->getUserIndex() <= 0) return "an unnamed object";
      if (object->getUserIndex() & kRoleBody) return static_cast<Rigidbody*>(object->getUserPointer())->Name();
      return static_cast<Collider*>(object->getUserPointer())->Name();
    };
    Debug::LogWarning(fmt::format(
        "Physics: {} and {} overlap past the world's limit of {} pairs; pairs past it are ignored",
        name(a), name(b), pairCache.PairLimit()));
  };
  dispatcher.setNearCallback(&PhysicsWorld::NearCallback);
  // Static objects only move when we move them, and then we update their boxes ourselves.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() = default;

size_t PhysicsWorld::PairLimit() const { return impl->pairCache.PairLimit(); }
void PhysicsWorld::SetPairLimit(size_t limit) { impl->pairCache.SetPairLimit(limit); }
size_t PhysicsWorld::PairCount() const { return static_cast<size_t>(impl->pairCache.getNumOverlappingPairs()); }

// The size of Bullet's list of non-static bodies is noted before the call, so that Track can tell
// whether Bullet put this body in it.
void PhysicsWorld::Impl::World::addRigidBody(btRigidBody* body) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body);
  Track(body, before);
}

void PhysicsWorld::Impl::World::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Track(body, before);
}

void PhysicsWorld::Impl::World::Track(btRigidBody* body, int countBefore) {
  const int count = m_nonStaticRigidBodies.size();
  // If the list held 5 bodies and now holds 6 with this one at the end, its place is 5. A body
  // that Bullet files as static does not enter the list; it gets no entry, and removeRigidBody
  // leaves it to Bullet's own search.
  if (count > countBefore && m_nonStaticRigidBodies[count - 1] == body) movingIndex[body] = count - 1;
}

// Bullet swaps the body it finds with the last one and drops the last: the same here, found by
// its place.
void PhysicsWorld::Impl::World::removeRigidBody(btRigidBody* body) {
  auto it = movingIndex.find(body);
  if (it != movingIndex.end()) {
    const int index = it->second;
    movingIndex.erase(it);
    // The remembered place is used only if the body is really there; otherwise the call falls
    // through to Bullet's linear search, which does not rely on the index.
    if (index < m_nonStaticRigidBodies.size() && m_nonStaticRigidBodies[index] == body) {
      const int last = m_nonStaticRigidBodies.size() - 1;
      if (index != last) {
        m_nonStaticRigidBodies.swap(index, last);
        // The body that filled the gap needs its new place recorded. Removing index 1 of 4 moves
        // the body at 3 to 1, so its entry changes from 3 to 1; a stale entry would send its own
        // removal down the slow path.
        movingIndex[m_nonStaticRigidBodies[index]] = index;
      }
      m_nonStaticRigidBodies.pop_back();
      // The base class is called by name because the dynamics world's removeCollisionObject hands
      // rigid bodies back to removeRigidBody.
      btCollisionWorld::removeCollisionObject(body);
      return;
    }
  }
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                              btBroadphaseProxy* proxy1) const {
  return PhysicsWorld::NeedsBroadphasePair(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                           static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

// An object with the body role points at its Rigidbody directly. Other objects point at a
// Collider, whose body is the one it follows, or null when it stands alone.
Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* object) {
  if (object->getUserIndex() & kRoleBody) return static_cast<Rigidbody*>(object->getUserPointer());
  const auto* c = static_cast<const Collider*>(object->getUserPointer());
  return c ? c->body : nullptr;
}

// Which pairs the broadphase keeps: what can ever touch or trigger. Layers and ignored pairs can
// change at any time, so they are checked later, at every test.
bool PhysicsWorld::NeedsBroadphasePair(const btCollisionObject* a, const btCollisionObject* b) {
  const int ra = a->getUserIndex(), rb = b->getUserIndex();
  // Without a role there is nothing to decide by, so the pair is kept. This also catches Bullet's
  // default index of -1, which would match each role bit below.
  if (ra <= 0 || rb <= 0) return true;
  const int both = ra | rb;
  if (both & kRoleTrigger) {
    // A trigger pair needs something that can move on either side. AttachOwnObject adds the body's
    // role to a trigger that follows one, so a trigger on a kinematic body still pairs with a
    // static collider, while two standing triggers are dropped.
    if (!(both & (kRoleKinematic | kRoleDynamic | kRoleController))) return false;
  } else if (!(both & kRoleDynamic)) {
    // Without a trigger, contacts matter only if a dynamic body takes part: a kinematic body
    // against a static wall is dropped here and costs nothing later.
    return false;
  }
  // Objects of the same body are not paired, such as a trigger follower and the body that carries
  // it. Two objects without a body both give null, so null is tested before the comparison.
  Rigidbody* ba = BodyOf(a);
  return !ba || ba != BodyOf(b);
}

void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Trigger overlaps are tested after the step; they need no contact manifolds.
  if (IsTriggerObject(a) || IsTriggerObject(b)) return;
  // Compounds are let through because their children may differ in layer and ignore list;
  // ChildPairAllowed filters those one by one. Two single shapes have no children to ask about, so
  // their colliders are checked here.
  if (!a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) {
    const auto* ca = static_cast<const Collider*>(a->getCollisionShape()->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getCollisionShape()->getUserPointer());
    PhysicsWorld* owner = static_cast<Impl::Dispatcher&>(dispatcher).owner;
    if (ca && cb && !owner->CollidersInteract(*ca, *cb)) {
      // The pair may have touched before the filter changed. Its algorithm still holds those
      // contact points, and since it will not run again to refresh them, they would go on being
      // solved and reported unless emptied here.
      if (pair.m_algorithm) {
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
      }
      return;
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet asks before it tests two children of compounds (or a child against a single shape).
bool PhysicsWorld::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const Collider*>(a->getUserPointer());
  const auto* cb = static_cast<const Collider*>(b->getUserPointer());
  // True lets Bullet test the pair. A shape without a collider behind it cannot be filtered, and
  // without a current world there are no layer rules to ask.
  if (!ca || !cb || !currentWorld) return true;
  return currentWorld->CollidersInteract(*ca, *cb);
}

namespace PhysicsInternal {

// When the collider belongs to a body, transform and gameObject are those of the body, not of the
// child that was hit; the collider field still names the exact part.
void FillHit(RaycastHit& hit, Collider& collider) {
  hit.collider = &collider;
  hit.rigidbody = collider.AttachedRigidbody();
  Transform& t = hit.rigidbody ? hit.rigidbody->transform() : collider.transform();
  hit.transform = &t;
  hit.gameObject = &t.gameObject();
}

bool InMask(const Collider& collider, uint32_t mask) {
  return (LayerMask::Bit(collider.gameObject().Layer()) & mask) != 0;
}

}  // namespace PhysicsInternal

namespace {
// Serials give the same order whatever the memory addresses are, which keeps pair keys and the
// order of events steady.
uint64_t OrderOf(const Collider* c) { return PhysicsWorld::SerialOf(*c); }

// Colliders of `target` that a contact test finds touching.
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
  // The object whose colliders are wanted. Bullet may report the two sides in either order, so
  // addSingleResult compares against this to pick the right one.
  const btCollisionObject* target = nullptr;
  std::vector<Collider*>* touched = nullptr;

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap: Bullet also reports points that are merely close. Only 0 or
    // less counts as touching.
    if (cp.getDistance() > 0.0f) return 0;
    Collider* c = ColliderOfWrapper(w0->getCollisionObject() == target ? w0 : w1);
    // A contact test can report several points for one collider, so it is added once. The search
    // is linear, which suits the few colliders of one object.
    if (c && std::find(touched->begin(), touched->end(), c) == touched->end()) touched->push_back(c);
    return 0;
  }
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime(runtime), impl(std::make_unique<Impl>(this)) {
  // The implementation exists by now but holds no colliders or bodies, so this only fills the mask
  // table.
  ResetLayerCollisions();
  impl->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  if (currentWorld) Debug::LogWarning("A second PhysicsWorld was created; it replaces the first one for Physics queries");
  currentWorld = this;
  // These two are globals of Bullet, shared by the whole process, so they belong to whichever
  // world is current. The destructor clears them under the same condition.
  gCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildPairAllowed;
  runtime.AddSystem(*this);
  // Whatever is already awake joins now: bodies first, so colliders find them.
  for (Rigidbody* b : runtime.FindObjectsOfType<Rigidbody>())
    if (b->IsActiveAndEnabled()) AddBody(*b);
  for (Collider* c : runtime.FindObjectsOfType<Collider>())
    if (c->IsActiveAndEnabled()) AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
  runtime.RemoveSystem(*this);
  // Everything leaves quietly: the runtime may outlive us and disable these components later.
  for (Collider* c : colliders) {
    // Bullet's objects hold raw pointers to their shapes, and a body may use a collider's shape
    // directly. So the objects leave the world first, then the bodies go, and the shapes are freed
    // last.
    if (c->object) impl->world.removeCollisionObject(c->object.get());
  }
  for (Rigidbody* b : bodies) {
    impl->world.removeRigidBody(b->rb.get());
    // The velocities go back to the component, from where AddBody hands them to a new Bullet body
    // should the Rigidbody join a world again.
    b->velocity = ToGlm(b->rb->getLinearVelocity());
    b->angularVelocity = ToGlm(b->rb->getAngularVelocity());
    b->colliders.clear();
    b->followers.clear();
    b->rb.reset();
    b->compound.reset();
    b->world = nullptr;
  }
  for (Collider* c : colliders) {
    c->object.reset();
    c->shape.reset();
    c->world = nullptr;
    c->body = nullptr;
    // The open pairs vanish with this world without exit events. The count has to follow, or the
    // collider would carry pairs that no other world knows of.
    c->pairCount = 0;
  }
  colliders.clear();
  bodies.clear();
  followers.clear();
  followerHoles = 0;
  if (currentWorld == this) {
    currentWorld = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Current() { return currentWorld; }

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return impl->world; }

uint64_t PhysicsWorld::SerialOf(const Collider& c) { return c.serial; }

// The object must carry the body role, because its user pointer is read as a Rigidbody without a
// check.
bool PhysicsWorld::AnyChildInMask(const btCollisionObject* compound, uint32_t mask) {
  for (const Collider* c : static_cast<const Rigidbody*>(compound->getUserPointer())->colliders)
    if (InMask(*c, mask)) return true;
  return false;
}

// True the first time a collider is met under a given stamp. Overlap takes a new stamp per call,
// so marks of earlier queries need no clearing and no set of visited colliders is kept.
bool PhysicsWorld::MarkOnce(const Collider& c, uint32_t stamp) {
  if (c.queryStamp == stamp) return false;
  c.queryStamp = stamp;
  return true;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl->world.getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 value) {
  if (!IsFinite(value)) {
    Debug::LogWarning("Physics: 'gravity' is not a finite vector; keeping the previous one");
    return;
  }
  impl->world.setGravity(ToBt(value));
  // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
  for (Rigidbody* b : bodies) {
    // Kinematic bodies are not driven by gravity, and bodies with it turned off must not receive
    // the new value, so both are left as they are and asleep if they sleep.
    if (b->isKinematic || !b->useGravity) continue;
    b->rb->setGravity(ToBt(value));
    b->rb->activate(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Filters

void PhysicsWorld::ResetLayerCollisions() {
  // All bits set means that each layer collides with all the others and with itself.
  std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
  if (!impl) return;
  RefreshFilterBits();
  RefreshAllPairs();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= LayerMask::Count || layer2 < 0 || layer2 >= LayerMask::Count) {
    Debug::LogError(fmt::format("IgnoreLayerCollision: layers {} and {} must be between 0 and 31", layer1, layer2));
    return;
  }
  const auto a = static_cast<size_t>(layer1), b = static_cast<size_t>(layer2);
  // Both rows are written so that the table stays symmetric: ignoring layers 8 and 9 clears bit 9
  // in row 8 and bit 8 in row 9. CollidersInteract reads only the first collider's row and depends
  // on this.
  if (ignore) {
    layerMasks[a] &= ~LayerMask::Bit(layer2);
    layerMasks[b] &= ~LayerMask::Bit(layer1);
  } else {
    layerMasks[a] |= LayerMask::Bit(layer2);
    layerMasks[b] |= LayerMask::Bit(layer1);
  }
  // The proxies' bits serve Bullet's continuous sweep, and dropping the pairs' algorithms discards
  // contacts made under the old rules. Leaving out either step would keep part of the old
  // behaviour.
  RefreshFilterBits();
  RefreshAllPairs();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  // Numbers outside the table are answered with false, meaning not ignored, without a message.
  if (layer1 < 0 || layer1 >= LayerMask::Count || layer2 < 0 || layer2 >= LayerMask::Count) return false;
  return (layerMasks[static_cast<size_t>(layer1)] & LayerMask::Bit(layer2)) == 0;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  const bool ignored = GetIgnoreCollision(a, b);
  // Asking for the state that already holds does nothing. This keeps each partner at most once in
  // the list and avoids throwing contacts away for no change.
  if (ignore == ignored) return;
  if (ignore) {
    // Each collider lists the other, so a lookup in either list gives the same answer whichever
    // way round the two are passed.
    a.ignored.push_back(&b);
    b.ignored.push_back(&a);
  } else {
    EraseValue(a.ignored, &b);
    EraseValue(b.ignored, &a);
  }
  RefreshPairsOf(a);
  RefreshPairsOf(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return std::find(a.ignored.begin(), a.ignored.end(), &b) != a.ignored.end();
}

// Looks at one mask row and one ignore list, which is enough because IgnoreLayerCollision and
// IgnoreCollision write both sides. Layers are read from the game objects, not from syncedLayer,
// so a change counts at the next test; the mask with 31 keeps the index in the table.
bool PhysicsWorld::CollidersInteract(const Collider& a, const Collider& b) const {
  if (!(layerMasks[static_cast<size_t>(a.gameObject().Layer() & 31)] & LayerMask::Bit(b.gameObject().Layer() & 31)))
    return false;
  return a.ignored.empty() || std::find(a.ignored.begin(), a.ignored.end(), &b) == a.ignored.end();
}

bool PhysicsWorld::TriggerPairAllowed(const Collider& trigger, const Collider& other) const {
  if (&trigger == &other || !CollidersInteract(trigger, other)) return false;
  // A trigger pair needs a mover: a collider with a body or a controller. Two colliders that stand
  // alone do not trigger each other even if they overlap.
  const bool triggerMoves = trigger.body || trigger.isController;
  const bool otherMoves = other.body || other.isController;
  if (!triggerMoves && !otherMoves) return false;
  // A trigger does not react to parts of its own body. The null test comes first because a trigger
  // and a controller can both be without a body, and two nulls must not count as the same one.
  return !trigger.body || trigger.body != other.body;
}

// Drops the contact algorithms of an object's pairs, so that changed filters apply at once.
void PhysicsWorld::RefreshPairsOf(Collider& c) {
  // A collider without an object of its own is part of its body's shape, so the body's proxy is
  // used, and with it the contacts of all the body's colliders are dropped.
  btCollisionObject* object = c.object ? c.object.get() : (c.body ? c.body->rb.get() : nullptr);
  if (!object || !object->getBroadphaseHandle()) return;
  // The pairs themselves stay in the cache and only their algorithms and contacts go. Bullet makes
  // new ones at the next step, if the filters still allow it.
  impl->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(), &impl->dispatcher);
}

void PhysicsWorld::RefreshAllPairs() {
  btOverlappingPairCache* cache = impl->broadphase.getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], &impl->dispatcher);
}

// ---------------------------------------------------------------------------------------------
// Level settings

namespace {
// A layer by name or number; -1 (reported) when it names none.
int LayerOf(const nlohmann::json& value, std::string_view label, std::string_view where) {
  if (value.is_number_integer()) {
    // Read as 64 bits before the range check. Narrowing first could turn a huge number into a
    // valid layer: 4294967297 cut to 32 bits is 1. A number outside the range falls through to the
    // warning, as an unknown name does.
    const int64_t layer = value.get<int64_t>();
    if (layer >= 0 && layer < LayerMask::Count) return static_cast<int>(layer);
  } else if (value.is_string()) {
    const int layer = LayerMask::NameToLayer(value.get<std::string>());
    if (layer >= 0) return layer;
  }
  Debug::LogWarning(fmt::format("{}: 'physics.{}': {} is not a layer name or number; skipped", label, where, value.dump()));
  return -1;
}
}  // namespace

void PhysicsWorld::ApplyLevelSettings(const nlohmann::json& section, std::string_view label) {
  // The defaults return before the section is read, so nothing of the previous level's settings is
  // carried over. A null section therefore means plain defaults, and a bad entry below leaves the
  // default of its setting in place.
  SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
  SetQueriesHitTriggers(true);
  ResetLayerCollisions();
  if (section.is_null()) return;
  if (!section.is_object()) {
    Debug::LogWarning(fmt::format("{}: 'physics' must be an object; the defaults stay", label));
    return;
  }
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& value = *it;
    if (key == "gravity") {
      bool usable = value.is_array() && value.size() == 3;
      // The loop stops at the first component that is not a finite number, so the floats are read
      // only when all three are usable.
      for (size_t i = 0; usable && i < 3; ++i) usable = value[i].is_number() && std::isfinite(value[i].get<double>());
      if (usable) SetGravity(glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>()));
      else Debug::LogWarning(fmt::format("{}: 'physics.gravity' must be [x, y, z]; using (0, -9.81, 0)", label));
    } else if (key == "queriesHitTriggers") {
      if (value.is_boolean()) SetQueriesHitTriggers(value.get<bool>());
      else Debug::LogWarning(fmt::format("{}: 'physics.queriesHitTriggers' must be true or false; using true", label));
    } else if (key == "ignoreLayerCollisions") {
      if (!value.is_array()) {
        Debug::LogWarning(fmt::format("{}: 'physics.ignoreLayerCollisions' must be a list of layer pairs", label));
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        const std::string where = fmt::format("ignoreLayerCollisions[{}]", i);
        const nlohmann::json& pair = value[i];
        if (!pair.is_array() || pair.size() != 2) {
          Debug::LogWarning(fmt::format("{}: 'physics.{}' must be a pair of layers; skipped", label, where));
          continue;
        }
        // Both layers are looked up before the test, so two bad names in one pair give two
        // warnings. The pair is applied only if both are known.
        const int a = LayerOf(pair[0], label, where), b = LayerOf(pair[1], label, where);
        if (a >= 0 && b >= 0) IgnoreLayerCollision(a, b, true);
      }
    } else {
      Debug::LogWarning(fmt::format("{}: 'physics.{}' is not a physics setting; skipped", label, key));
    }
  }
}

namespace {
// Registers the reader while globals are set up. The world is looked up when a section arrives,
// not now, so the settings go to the world current at that moment; without one, only a section
// that holds something is warned about.
[[maybe_unused]] const bool physicsSectionRegistered = [] {
  LevelManifest::RegisterSection("physics", [](const nlohmann::json& section, const LevelContext& level) {
    const std::string label = (level.Folder() / "level.json").generic_string();
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ApplyLevelSettings(section, label);
    else if (!section.is_null())
      Debug::LogWarning(fmt::format("{}: 'physics' needs a running PhysicsWorld; ignored", label));
  });
  return true;
}();
}  // namespace

// ---------------------------------------------------------------------------------------------
// Membership

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c, const Rigidbody* excluded) const {
  // The walk starts at the collider's own object and goes up, so the nearest body wins. A body
  // counts only once it is in this world, which lets colliders pass over one that has not joined
  // and find the next above it.
  for (const Transform* t = &c.transform(); t; t = t->Parent()) {
    Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
    if (body && body != excluded && body->world == this) return body;
  }
  return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
  // A collider belongs to one world at a time, so adding it twice does nothing.
  if (c.world) return;
  // The remembered trigger answers are keyed by serial and compared by pose. A collider that comes
  // back with another shape at the same pose would match an old answer, so they are all forgotten.
  if (!impl->triggerTests.empty()) impl->triggerTests.clear();
  // Mirrored objects have negative scales; the shape is built from their size alone. PushCollider
  // takes the absolute value as well, so flipping a sign does not rebuild the shape.
  const glm::vec3 scale = glm::abs(c.transform().LossyScale());
  std::unique_ptr<btCollisionShape> shape = c.CreateShape(scale);
  // When no shape can be made the collider stays outside: its world remains null, and
  // RemoveCollider and PushTransforms pass it by.
  if (!shape) return;
  // Collision filters get shapes, not objects, when they look at the parts of a compound, so the
  // shape itself must lead back to its collider.
  shape->setUserPointer(&c);
  c.shape = std::move(shape);
  c.world = this;
  c.worldIndex = colliders.size();
  colliders.push_back(&c);
  c.syncedScale = scale;
  c.syncedLayer = c.gameObject().Layer();
  Rigidbody* body = c.isController ? nullptr : FindBodyFor(c, nullptr);
  c.body = body;
  // Only solid convex colliders become part of the body's shape. Triggers need their own overlap
  // test and concave meshes cannot be simulated as moving parts, so both keep an object of their
  // own that follows the body.
  if (body && !c.isTrigger && !c.isConcave) {
    body->colliders.push_back(&c);
    RebuildBody(*body);
    return;
  }
  if (body) {
    body->followers.push_back(&c);
    AddFollower(c);
    if (c.isConcave && !c.isTrigger && !body->isKinematic)
      Debug::LogWarning(fmt::format("{}: a MeshCollider cannot be part of the dynamic Rigidbody of '{}'; it only follows the body",
                                    c.Name(), body->Name()));
  }
  AttachOwnObject(c);
}

void PhysicsWorld::AttachOwnObject(Collider& c) {
  const glm::vec3 position = c.ShapeCenter();
  const glm::quat rotation = c.ShapeRotation();
  const btTransform pose = ToBt(position, rotation);
  c.syncedPosition = position;
  c.syncedRotation = rotation;
  // The caller must have set the collider's body already: the role stored on the object depends on
  // it, and the broadphase filter judges by that role.
  const int bodyRole = c.body ? (c.body->isKinematic ? kRoleKinematic : kRoleDynamic) : 0;
  std::unique_ptr<btCollisionObject> object;
  int role = 0;
  if (c.isTrigger && !c.isController) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A sleeping state keeps the object out of Bullet's box updates, which skip inactive objects
    // once forced updates are off. PushCollider refreshes the box when the trigger moves.
    ghost->setActivationState(ISLAND_SLEEPING);
    object = std::move(ghost);
    role = kRoleTrigger | bodyRole;
  } else if (c.isController || c.body) {
    // Moved by us, pushing dynamic bodies out of the way.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, c.shape.get());
    auto rb = std::make_unique<btRigidBody>(info);
    // A mass of 0 makes Bullet mark the body static. Swapping the flag to kinematic lets Bullet
    // derive a velocity from its movement, which is what pushes dynamic bodies.
    rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic object that fell asleep would stop taking part while it is still being moved, so
    // it is kept from sleeping.
    rb->setActivationState(DISABLE_DEACTIVATION);
    object = std::move(rb);
    role = c.isController ? kRoleController : kRoleKinematic;
  } else {
    object = std::make_unique<btCollisionObject>();
    object->setActivationState(ISLAND_SLEEPING);
    role = kRoleStatic;
  }
  object->setCollisionShape(c.shape.get());
  object->setWorldTransform(pose);
  // Bullet works out a kinematic velocity from the difference between this pose and the world
  // pose. With both equal at the start, the first step sees no movement.
  object->setInterpolationWorldTransform(pose);
  object->setUserPointer(&c);
  object->setUserIndex(role);
  object->setFriction(kFriction);
  const int group = static_cast<int>(LayerMask::Bit(c.syncedLayer));
  const int mask = static_cast<int>(LayerCollisionMask(c.syncedLayer));
  // Rigid bodies go through addRigidBody so that their place is tracked for quick removal. The
  // upcast is null for ghosts and plain collision objects, which go in the general way.
  if (auto* rb = btRigidBody::upcast(object.get())) impl->world.addRigidBody(rb, group, mask);
  else impl->world.addCollisionObject(object.get(), group, mask);
  c.object = std::move(object);
}

void PhysicsWorld::DetachOwnObject(Collider& c) {
  if (!c.object) return;
  impl->world.removeCollisionObject(c.object.get());
  c.object.reset();
}

void PhysicsWorld::RemoveCollider(Collider& c, bool endPairs) {
  if (c.world != this) return;
  if (!impl->triggerTests.empty()) impl->triggerTests.clear();
  // Comes before the detaching below because the exit events record the collider's body, which is
  // cleared at the end.
  if (endPairs) EndPairsOf(c);
  if (c.object) {
    DetachOwnObject(c);
    if (c.body) {
      EraseValue(c.body->followers, &c);
      DropFollower(c);
    }
  } else if (c.body) {
    EraseValue(c.body->colliders, &c);
    // The body gets its new shape while this collider's shape still exists, since Bullet may be
    // using it until then. The shape is released only further down.
    RebuildBody(*c.body);
  }
  // The last collider takes the free place and learns its new index; if the leaving one is the
  // last, it is written over itself and popped. Removal is quick this way but changes the list's
  // order, so code that needs an order sorts by serial.
  Collider* last = colliders.back();
  colliders[c.worldIndex] = last;
  last->worldIndex = c.worldIndex;
  colliders.pop_back();
  c.shape.reset();
  c.world = nullptr;
  c.body = nullptr;
  c.childIndex = -1;
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  if (c.world != this) return;
  // False keeps the pairs open, so a collider that is only resized while touching gets a stay
  // event at the next step, not an exit and a new enter.
  RemoveCollider(c, false);
  AddCollider(c);
  // Pairs it was part of stay open: they end at the next step if the new shape no longer touches.
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.world) return;
  // Set before the colliders are gathered, because FindBodyFor accepts only bodies that are in
  // this world, and the test below asks whether it now finds this one.
  b.world = this;
  b.worldIndex = bodies.size();
  bodies.push_back(&b);
  // An empty compound stands in so that the Bullet body has a shape from the start; BuildCompound
  // replaces it once the colliders are known.
  b.compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(b.isKinematic ? 0.0f : b.mass, nullptr, b.compound.get());
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b);
  const glm::vec3 position = b.transform().Position();
  const glm::quat rotation = b.transform().Rotation();
  b.rb->setWorldTransform(ToBt(position, rotation));
  b.rb->setInterpolationWorldTransform(ToBt(position, rotation));
  b.syncedPosition = position;
  b.syncedRotation = rotation;
  b.movePosition.reset();
  b.moveRotation.reset();

  // Colliders below it that now move with it leave where they were.
  std::vector<Rigidbody*> touched;
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(false)) {
    // Takes only colliders whose nearest body is now this one. With another body between them and
    // this one, FindBodyFor returns that one and they stay there.
    if (c->world != this || c->isController || c->body == &b || FindBodyFor(*c, nullptr) != &b) continue;
    if (c->object) {
      DetachOwnObject(*c);
      if (c->body) {
        EraseValue(c->body->followers, c);
        DropFollower(*c);
      }
    } else if (c->body) {
      EraseValue(c->body->colliders, c);
      // Each body that lost colliders is noted once and rebuilt after the loop, so losing five
      // colliders costs one rebuild and not five.
      if (std::find(touched.begin(), touched.end(), c->body) == touched.end()) touched.push_back(c->body);
    }
    c->body = &b;
    if (!c->isTrigger && !c->isConcave) {
      b.colliders.push_back(c);
    } else {
      b.followers.push_back(c);
      AddFollower(*c);
      // Attached only after the body was assigned, because the new object's role depends on it.
      AttachOwnObject(*c);
    }
  }
  for (Rigidbody* other : touched) RebuildBody(*other);
  BuildCompound(b);
  b.rb->setLinearVelocity(ToBt(b.velocity));
  b.rb->setAngularVelocity(ToBt(b.angularVelocity));
  // Flags first: Bullet files a body as static, kinematic or dynamic when it joins.
  b.ApplySettings();
  impl->world.addRigidBody(b.rb.get(), BodyGroup(b), BodyMask(b));
}

// Proxies carry their layers (group) and the layers those collide with (mask): Bullet's own
// continuous-detection sweep filters by them.
int PhysicsWorld::BodyGroup(const Rigidbody& b) const {
  uint32_t bits = 0;
  for (const Collider* c : b.colliders) bits |= LayerMask::Bit(c->syncedLayer);
  return static_cast<int>(bits);
}

int PhysicsWorld::BodyMask(const Rigidbody& b) const {
  // A body without colliders accepts all layers; with colliders the mask is the union of theirs.
  // This is coarse, since one child may accept a layer that another ignores, and the finer choice
  // is made per collider.
  uint32_t bits = b.colliders.empty() ? 0xFFFFFFFFu : 0u;
  for (const Collider* c : b.colliders) bits |= LayerCollisionMask(c->syncedLayer);
  return static_cast<int>(bits);
}

// For colliders with their own object only the mask is rewritten: their group follows their layer,
// which a change of the layer table does not touch.
void PhysicsWorld::RefreshFilterBits() {
  for (Collider* c : colliders)
    if (c->object && c->object->getBroadphaseHandle())
      c->object->getBroadphaseHandle()->m_collisionFilterMask = static_cast<int>(LayerCollisionMask(c->syncedLayer));
  for (Rigidbody* b : bodies)
    if (b->rb->getBroadphaseHandle()) {
      b->rb->getBroadphaseHandle()->m_collisionFilterGroup = BodyGroup(*b);
      b->rb->getBroadphaseHandle()->m_collisionFilterMask = BodyMask(*b);
    }
}

// A body's shape: its one collider's own when that sits on the body's origin (Bullet's
// continuous detection only sweeps convex shapes), else a compound of them all.
void PhysicsWorld::BuildCompound(Rigidbody& b) {
  // Bodies with more than 8 colliders get a bounding tree inside the compound, so a test need not
  // go through all the children. The second argument reserves room for them.
  auto compound = std::make_unique<btCompoundShape>(b.colliders.size() > 8, static_cast<int>(b.colliders.size()));
  const glm::vec3 bodyPosition = b.transform().Position();
  const glm::quat toBody = glm::conjugate(b.transform().Rotation());
  for (size_t i = 0; i < b.colliders.size(); ++i) {
    Collider* c = b.colliders[i];
    // Poses are stored relative to the body. With an unrotated body at (1, 0, 0), a shape centred
    // at (1, 2, 0) gets (0, 2, 0). The conjugate of a unit quaternion is its inverse.
    const glm::vec3 position = toBody * (c->ShapeCenter() - bodyPosition);
    const glm::quat rotation = glm::normalize(toBody * c->ShapeRotation());
    compound->addChildShape(ToBt(position, rotation), c->shape.get());
    c->childIndex = static_cast<int>(i);
    // For a part of a body the synced pose is relative to the body, while AttachOwnObject stores a
    // world pose. PushCollider makes the same distinction when it compares.
    c->syncedPosition = position;
    c->syncedRotation = rotation;
  }
  const bool direct = b.colliders.size() == 1 && SamePosition(b.colliders[0]->syncedPosition, glm::vec3(0.0f)) &&
                      SameRotation(b.colliders[0]->syncedRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Bullet is pointed at the new shape before the old compound is replaced on the next line, so it
  // does not hold a freed one in between. The compound is kept even when the single collider's
  // shape is used directly.
  b.rb->setCollisionShape(direct ? b.colliders[0]->shape.get() : static_cast<btCollisionShape*>(compound.get()));
  b.compound = std::move(compound);
  b.rb->setUserIndex(kRoleBody | (b.isKinematic ? kRoleKinematic : kRoleDynamic));
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
  if (b.world != this) return;
  const bool inWorld = b.rb->isInWorld();
  // The body is taken out while its shape and flags change, because Bullet files it by its flags
  // and makes its proxy when it joins.
  if (inWorld) impl->world.removeRigidBody(b.rb.get());
  BuildCompound(b);
  b.ApplySettings();
  impl->world.addRigidBody(b.rb.get(), BodyGroup(b), BodyMask(b));
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (b.world != this) return;
  impl->world.removeRigidBody(b.rb.get());
  // Saved for the case that the component joins again: AddBody gives these velocities to the new
  // Bullet body.
  b.velocity = ToGlm(b.rb->getLinearVelocity());
  b.angularVelocity = ToGlm(b.rb->getAngularVelocity());
  // Gathered before the lists are emptied. The colliders stay in the world and are handed on
  // below; only their link to this body ends.
  std::vector<Collider*> released = b.colliders;
  for (Collider* c : b.followers) {
    DetachOwnObject(*c);
    DropFollower(*c);
    released.push_back(c);
  }
  b.colliders.clear();
  b.followers.clear();
  Rigidbody* last = bodies.back();
  bodies[b.worldIndex] = last;
  last->worldIndex = b.worldIndex;
  bodies.pop_back();
  b.rb.reset();
  b.compound.reset();
  b.world = nullptr;
  b.movePosition.reset();
  b.moveRotation.reset();

  // Its colliders move with the next body up, or stand still.
  std::vector<Rigidbody*> touched;
  for (Collider* c : released) {
    c->childIndex = -1;
    Rigidbody* next = FindBodyFor(*c, &b);
    c->body = next;
    if (next && !c->isTrigger && !c->isConcave) {
      next->colliders.push_back(c);
      // As in AddBody, a body that takes over several colliders is listed once and rebuilt after
      // the loop.
      if (std::find(touched.begin(), touched.end(), next) == touched.end()) touched.push_back(next);
      continue;
    }
    if (next) {
      next->followers.push_back(c);
      AddFollower(*c);
    }
    AttachOwnObject(*c);
  }
  for (Rigidbody* other : touched) RebuildBody(*other);
}

void PhysicsWorld::AddFollower(Collider& c) {
  c.followerIndex = followers.size();
  followers.push_back(&c);
}

void PhysicsWorld::DropFollower(Collider& c) {
  if (c.followerIndex >= followers.size() || followers[c.followerIndex] != &c) return;
  // A hole is left in place of moving the others, so their indices stay valid.
  followers[c.followerIndex] = nullptr;
  // The list is packed only when more than half of it is holes: with 10 entries, the fifth hole
  // gives 10 and returns, the sixth gives 12 and packs the 4 that remain. The work is thus spread
  // over many removals.
  if (++followerHoles * 2 <= followers.size()) return;
  size_t kept = 0;
  for (Collider* f : followers) {
    if (!f) continue;
    f->followerIndex = kept;
    followers[kept++] = f;
  }
  followers.resize(kept);
  followerHoles = 0;
}

// The pairs of a collider that leaves end now; the other party hears of it at the next step.
void PhysicsWorld::EndPairsOf(Collider& c) {
  if (c.pairCount == 0) return;
  // Held by the events queued below, so the collider still exists when the others are told at the
  // next step, even if its game object has gone.
  auto leaving = c.shared_from_this();
  // Marks where this call's events begin. Only those are sorted at the end, so events of colliders
  // that left earlier stay ahead of them.
  const size_t first = impl->leaveEvents.size();
  auto own = impl->pairsOf.find(&c);
  std::vector<Impl::PairKey> keys;
  if (own != impl->pairsOf.end()) {
    // The keys are moved out first, so the list being walked does not change while the pairs are
    // unlinked.
    keys = std::move(own->second);
    impl->pairsOf.erase(own);
  }
  for (const Impl::PairKey& key : keys) {
    auto it = impl->pairs.find(key);
    if (it == impl->pairs.end()) continue;
    PairState& pair = it->second;
    Collider& other = pair.a == &c ? *pair.b : *pair.a;
    if (leaving) {
      PendingEvent e;
      e.kind = pair.trigger ? PhysicsEventKind::TriggerExit : PhysicsEventKind::CollisionExit;
      // Only the other party gets an exit event; the collider that leaves is named in it as the
      // one that went.
      e.self = &other;
      e.other = &c;
      e.keepSelf = other.shared_from_this();
      e.keepOther = leaving;
      e.selfBody = other.body;
      e.otherBody = c.body;
      impl->leaveEvents.push_back(std::move(e));
    }
    pair.a->pairCount--;
    pair.b->pairCount--;
    impl->UnlinkPair(pair);
    impl->pairs.erase(it);
  }
  std::sort(impl->leaveEvents.begin() + static_cast<long>(first), impl->leaveEvents.end(),
            [](const PendingEvent& x, const PendingEvent& y) { return OrderOf(x.self) < OrderOf(y.self); });
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::SyncTransforms() { PushTransforms(Time::FixedDeltaTime()); }

void PhysicsWorld::FixedStep(float fixedDelta) {
  // Counted up before anything else, so a step number of 0 in a remembered trigger test can stand
  // for never tested.
  ++stepCount;
  PushTransforms(fixedDelta);
  // With 0 substeps Bullet advances by exactly the given time in one go and keeps no remainder, so
  // splitting time into fixed steps is left to the caller.
  impl->world.stepSimulation(fixedDelta, 0, fixedDelta);
  PullBodies();
  // Triggers riding on bodies moved with them; the broadphase must see the poses the step left.
  impl->scratchColliders.assign(followers.begin(), followers.end());
  for (Collider* c : impl->scratchColliders)
    if (c && c->world == this) PushCollider(*c, false);
  impl->world.updateAabbs();
  impl->world.computeOverlappingPairs();

  impl->touches.clear();
  impl->contacts.clear();
  impl->events.clear();
  // The order matters: the two detectors fill the list of touches, ResolvePairs turns it into
  // events, and Deliver runs game code last, when the physics state has settled. Contact records
  // stay until the next step because the events refer to them by index.
  DetectTriggers();
  DetectCollisions();
  ResolvePairs();
  Deliver();
}

void PhysicsWorld::PushTransforms(float fixedDelta) {
  // A copy, because a changed scale rebuilds the collider, and that moves other entries around in
  // the original list. The copy makes sure that each is pushed once.
  impl->scratchColliders.assign(colliders.begin(), colliders.end());
  for (Collider* c : impl->scratchColliders)
    if (c->world == this) PushCollider(*c, false);
  for (size_t i = 0; i < bodies.size(); ++i) PushBody(*bodies[i], fixedDelta);
  if (!impl->movedStatics.empty()) {
    WakeBodiesTouchingMovedStatics();
    impl->movedStatics.clear();
  }
}

void PhysicsWorld::PushCollider(Collider& c, bool force) {
  Transform& t = c.transform();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  if (!SameScale(scale, c.syncedScale)) {
    // The scale is built into the shape, so a new one is needed. AddCollider syncs pose and layer
    // as well, so nothing is left to do here.
    RebuildCollider(c);
    return;
  }
  const int layer = c.gameObject().Layer();
  if (layer != c.syncedLayer) {
    c.syncedLayer = layer;
    if (c.object) {
      c.object->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(LayerMask::Bit(layer));
      c.object->getBroadphaseHandle()->m_collisionFilterMask = static_cast<int>(LayerCollisionMask(layer));
    } else if (c.body) {
      // A part of a body has no proxy of its own. The body's group and mask are unions over all
      // its colliders and are worked out again.
      c.body->rb->getBroadphaseHandle()->m_collisionFilterGroup = BodyGroup(*c.body);
      c.body->rb->getBroadphaseHandle()->m_collisionFilterMask = BodyMask(*c.body);
    }
    RefreshPairsOf(c);
  }
  const glm::vec3 position = c.ShapeCenter();
  const glm::quat rotation = c.ShapeRotation();
  if (c.object) {
    if (!force && SamePosition(position, c.syncedPosition) && SameRotation(rotation, c.syncedRotation)) return;
    c.syncedPosition = position;
    c.syncedRotation = rotation;
    const btTransform pose = ToBt(position, rotation);
    c.object->setWorldTransform(pose);
    // A controller moved by its Transform is teleported: no velocity to push bodies with.
    if (c.isController) c.object->setInterpolationWorldTransform(pose);
    impl->world.updateSingleAabb(c.object.get());
    // Bullet does not wake bodies when a static object moves, so a crate would stay in the air
    // after its floor was lowered. The object is noted here and PushTransforms wakes what touched
    // it.
    if (c.object->getUserIndex() & kRoleStatic) impl->movedStatics.push_back(c.object.get());
  } else if (c.body) {
    Transform& bt = c.body->transform();
    const glm::quat toBody = glm::conjugate(bt.Rotation());
    // Compares the pose relative to the body, so a collider that merely moves along with its body
    // looks unchanged and costs nothing more.
    const glm::vec3 relative = toBody * (position - bt.Position());
    const glm::quat relativeRotation = glm::normalize(toBody * rotation);
    if (!force && SamePosition(relative, c.syncedPosition) && SameRotation(relativeRotation, c.syncedRotation)) return;
    // A body that uses its one collider's shape directly has no child pose to change, so moving
    // the collider off the origin needs a rebuild, which switches to the compound.
    if (!c.body->rb->getCollisionShape()->isCompound()) {
      // It no longer sits on the body's origin: the body needs its compound.
      RebuildBody(*c.body);
      return;
    }
    c.syncedPosition = relative;
    c.syncedRotation = relativeRotation;
    c.body->compound->updateChildTransform(c.childIndex, ToBt(relative, relativeRotation), true);
    impl->world.updateSingleAabb(c.body->rb.get());
  }
}

void PhysicsWorld::PushBody(Rigidbody& b, float fixedDelta) {
  // Damping depends on the step length, so it is worked out again only when the length differs
  // from the one last used.
  if (b.dampingStep != fixedDelta) b.ApplyDamping(fixedDelta);
  Transform& t = b.transform();
  glm::vec3 position = t.Position();
  glm::quat rotation = t.Rotation();
  const bool moved = b.movePosition || b.moveRotation;
  // A requested move takes precedence over the Transform, position and rotation each on their own:
  // a body with only a position request still takes its rotation from the Transform.
  if (b.movePosition) position = *b.movePosition;
  if (b.moveRotation) rotation = *b.moveRotation;
  // The synced pose is what physics last wrote or read, so a difference means that game code moved
  // the object or asked for a move. Unmoved bodies are left alone, which lets them fall asleep.
  if (!SamePosition(position, b.syncedPosition) || !SameRotation(rotation, b.syncedRotation)) {
    const btTransform pose = ToBt(position, rotation);
    b.rb->setWorldTransform(pose);
    // A kinematic body travels to its MovePosition target, pushing; every other change teleports.
    if (!(b.isKinematic && moved)) b.rb->setInterpolationWorldTransform(pose);
    if (!b.isKinematic) b.rb->activate(true);
    impl->world.updateSingleAabb(b.rb.get());
    b.syncedPosition = position;
    b.syncedRotation = rotation;
  }
  // Kept because the step itself changes the velocity: after a landing at 5 down, the solver has
  // already brought it close to 0, and an enter event should report the speed of the impact.
  b.preStepVelocity = ToGlm(b.rb->getLinearVelocity());
}

void PhysicsWorld::PullBodies() {
  for (Rigidbody* b : bodies) {
    Transform& t = b->transform();
    if (b->isKinematic) {
      if (b->movePosition || b->moveRotation) {
        // A kinematic body ends exactly at its target; the part that was not requested keeps its
        // current value.
        t.SetPositionAndRotation(b->movePosition.value_or(t.Position()), b->moveRotation.value_or(t.Rotation()));
        b->syncedPosition = t.Position();
        b->syncedRotation = t.Rotation();
      }
    } else if (b->rb->isActive()) {
      // Only active bodies are read back. The pose of a sleeping one has not changed, so its
      // Transform is left untouched.
      const btTransform& pose = b->rb->getWorldTransform();
      t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
      // Read back, so rounding in the Transform does not look like a teleport next step.
      b->syncedPosition = t.Position();
      b->syncedRotation = t.Rotation();
    }
    // A request lasts for one step, so a kinematic body stops unless it is asked to move again.
    b->movePosition.reset();
    b->moveRotation.reset();
  }
}

void PhysicsWorld::WakeBodiesTouchingMovedStatics() {
  const auto& moved = impl->movedStatics;
  // The manifolds still describe the contacts of the previous step, so they name the bodies that
  // rested on a static object before it moved. Bodies at its new place are found by the coming
  // step.
  const int count = impl->dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (std::find(moved.begin(), moved.end(), a) != moved.end()) const_cast<btCollisionObject*>(b)->activate(true);
    if (std::find(moved.begin(), moved.end(), b) != moved.end()) const_cast<btCollisionObject*>(a)->activate(true);
  }
}

// ---------------------------------------------------------------------------------------------
// Notifications

void PhysicsWorld::DetectTriggers() {
  std::vector<Collider*>& candidates = impl->candidates;
  std::vector<Collider*>& touched = impl->touched;
  uint64_t kept = 0;
  for (Collider* t : colliders) {
    // Triggers that are part of a controller pass this line, but the upcast below gives null for
    // them because they have no ghost object.
    if (!t->isTrigger || !t->object) continue;
    auto* ghost = btGhostObject::upcast(t->object.get());
    if (!ghost || !ghost->getBroadphaseHandle()) continue;
    // The broadphase's candidates, straight from the pair cache's index of this proxy.
    for (btBroadphaseProxy* partner : impl->pairCache.PartnersOf(ghost->getBroadphaseHandle())) {
      auto* o = static_cast<btCollisionObject*>(partner->m_clientObject);
      candidates.clear();
      auto consider = [&](Collider* c) {
        // Two triggers meet in both lists: take the pair once.
        if (!c || (c->isTrigger && OrderOf(c) < OrderOf(t))) return;
        if (TriggerPairAllowed(*t, *c)) candidates.push_back(c);
      };
      if (o->getUserIndex() & kRoleBody) {
        // The broadphase knows a body as one object, so each of its colliders is considered on its
        // own; an ignored one drops out while its siblings stay.
        for (Collider* c : static_cast<Rigidbody*>(o->getUserPointer())->colliders) consider(c);
      } else {
        consider(static_cast<Collider*>(o->getUserPointer()));
      }
      if (candidates.empty()) continue;
      // The broadphase keeps a pair while its loose volumes meet; the objects' own bounds, which
      // hold every point a contact could have, are the cheaper first test.
      const btBroadphaseProxy* a = ghost->getBroadphaseHandle();
      if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, partner->m_aabbMin, partner->m_aabbMax)) continue;
      touched.clear();
      Impl::TriggerTest* known = nullptr;
      if (!(o->getUserIndex() & kRoleBody)) {
        Collider* c = candidates.front();
        // A new entry starts with step 0 and so counts as untested. Only objects with a single
        // collider are remembered: for a body one answer would not cover its several parts, so
        // bodies are tested in each step.
        known = &impl->triggerTests[{t->serial, c->serial}];
        // If neither object moved since the last test, the old answer still holds. The poses are
        // compared exactly, so the smallest movement leads to a new test.
        const bool still = known->step != 0 && known->trigger == ghost->getWorldTransform() &&
                           known->other == o->getWorldTransform();
        known->step = stepCount;
        ++kept;
        if (still) {
          if (known->touching) touched.push_back(c);
          // Clearing the pointer says that the answer was reused, so the test below is skipped,
          // also when the remembered answer was that they do not touch.
          known = nullptr;
        } else {
          known->trigger = ghost->getWorldTransform();
          known->other = o->getWorldTransform();
        }
      }
      if (touched.empty() && (known || (o->getUserIndex() & kRoleBody))) {
        TouchCollector collector;
        collector.target = o;
        collector.touched = &touched;
        impl->world.contactPairTest(ghost, o, collector);
        if (known) known->touching = !touched.empty();
      }
      for (Collider* c : touched) {
        // The contact test looks at the body's whole shape and may find parts that were filtered
        // out above, so only accepted candidates go on.
        if (std::find(candidates.begin(), candidates.end(), c) == candidates.end()) continue;
        Collider* a = t;
        Collider* b = c;
        // The lower serial comes first, as in DetectCollisions, so a pair has the same key in each
        // step whichever side found it.
        if (OrderOf(a) > OrderOf(b)) std::swap(a, b);
        impl->touches.push_back({a, b, true, 0, 0});
      }
    }
  }
  // Pairs that were not met this step forget their answers.
  if (impl->triggerTests.size() > kept) {
    // Runs only when there are more entries than were met in this step: with 10 remembered and 8
    // met, the 2 others are erased. If all were met, the walk is saved.
    for (auto it = impl->triggerTests.begin(); it != impl->triggerTests.end();) {
      if (it->second.step != stepCount) it = impl->triggerTests.erase(it);
      else ++it;
    }
  }
}

void PhysicsWorld::DetectCollisions() {
  auto& contacts = impl->contacts;
  const int count = impl->dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = impl->dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while the boxes of two objects overlap, even when the shapes do not
    // touch, so an empty one is no collision.
    if (points == 0) continue;
    const btCollisionObject* objectA = m->getBody0();
    const btCollisionObject* objectB = m->getBody1();
    if (IsTriggerObject(objectA) || IsTriggerObject(objectB)) continue;
    if (!((objectA->getUserIndex() | objectB->getUserIndex()) & kRoleDynamic)) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      Collider* a = ColliderOf(objectA, p.m_index0);
      Collider* b = ColliderOf(objectB, p.m_index1);
      if (!a || !b || a == b || !CollidersInteract(*a, *b)) continue;
      glm::vec3 normal = ToGlm(p.m_normalWorldOnB);  // from B towards A
      if (OrderOf(a) > OrderOf(b)) {
        std::swap(a, b);
        // The normal points from the second collider towards the first. When the two change places
        // it must turn as well, or the record would push them into each other.
        normal = -normal;
      }
      // The contact point is halfway between the two surfaces: for points at heights 0 and 0.02 it
      // is 0.01.
      contacts.push_back({a, b, ToGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal,
                          p.getDistance(), p.getAppliedImpulse()});
    }
  }
  // Brings all contacts of a pair together, since a pair's points need not lie next to each other
  // in Bullet's order. The stable sort keeps the points within one pair in the order they were
  // read.
  std::stable_sort(contacts.begin(), contacts.end(), [](const Impl::ContactRecord& x, const Impl::ContactRecord& y) {
    const uint64_t xa = OrderOf(x.a), ya = OrderOf(y.a);
    return xa != ya ? xa < ya : OrderOf(x.b) < OrderOf(y.b);
  });
  for (size_t i = 0; i < contacts.size();) {
    size_t end = i + 1;
    while (end < contacts.size() && contacts[end].a == contacts[i].a && contacts[end].b == contacts[i].b) ++end;
    // A touch refers to its contacts as a range. Records sorted as AB, AB, AC give AB with first 0
    // and count 2, then AC with first 2 and count 1.
    impl->touches.push_back({contacts[i].a, contacts[i].b, false, static_cast<uint32_t>(i), static_cast<uint32_t>(end - i)});
    i = end;
  }
}

glm::vec3 PhysicsWorld::VelocityOf(const Collider& c, bool beforeStep) const {
  // A collider with a body moves at the body's velocity, whether it is part of the shape or
  // follows it. Only bodies have a value from before the step; a controller gives its current one
  // and the rest stand still.
  if (c.body && c.body->rb)
    return beforeStep ? c.body->preStepVelocity : ToGlm(c.body->rb->getLinearVelocity());
  if (c.isController) return static_cast<const CharacterController&>(c).Velocity();
  return glm::vec3(0.0f);
}

void PhysicsWorld::Emit(PhysicsEventKind kind, const Touch& touch) {
  const bool enter = kind == PhysicsEventKind::CollisionEnter;
  glm::vec3 impulse(0.0f);
  for (uint32_t i = 0; i < touch.contactCount; ++i) {
    const auto& contact = impl->contacts[touch.firstContact + i];
    // The normals point towards the first collider, so the sum is the push it received. The second
    // collider gets the negative in its event.
    impulse += contact.normal * contact.impulse;
  }
  // An enter event of a collision uses the velocities from before the step, since the solver has
  // already changed them; the other kinds use the current ones.
  const glm::vec3 va = VelocityOf(*touch.a, enter), vb = VelocityOf(*touch.b, enter);
  // One event for each party, with the signs as that party sees them. If the first falls at (0,
  // -5, 0) onto something at rest, it gets (0, 5, 0) and the other (0, -5, 0).
  for (int side = 0; side < 2; ++side) {
    PendingEvent e;
    e.kind = kind;
    e.self = side == 0 ? touch.a : touch.b;
    e.other = side == 0 ? touch.b : touch.a;
    // Both colliders are held until the event is delivered, because an earlier handler in the same
    // batch may destroy either of them.
    e.keepSelf = e.self->shared_from_this();
    e.keepOther = e.other->shared_from_this();
    e.selfBody = e.self->body;
    e.otherBody = e.other->body;
    e.firstContact = touch.firstContact;
    e.contactCount = touch.contactCount;
    e.flipNormals = side == 1;
    e.relativeVelocity = side == 0 ? vb - va : va - vb;
    e.impulse = side == 0 ? impulse : -impulse;
    impl->events.push_back(std::move(e));
  }
}

void PhysicsWorld::ResolvePairs() {
  auto& touches = impl->touches;
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
    const uint64_t xa = OrderOf(x.a), ya = OrderOf(y.a);
    return xa != ya ? xa < ya : OrderOf(x.b) < OrderOf(y.b);
  });
  for (const Touch& touch : touches) {
    const Impl::PairKey key{OrderOf(touch.a), OrderOf(touch.b)};
    // Tells a new pair from a known one in a single lookup: a new one enters, a known one stays.
    // The two detectors put the lower serial first, so a pair cannot appear under two keys.
    auto [it, inserted] = impl->pairs.try_emplace(key);
    PairState& pair = it->second;
    const auto enterKind = touch.trigger ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::CollisionEnter;
    if (inserted) {
      pair = PairState{touch.a, touch.b, touch.trigger, stepCount};
      touch.a->pairCount++;
      touch.b->pairCount++;
      impl->LinkPair(key, pair);
      Emit(enterKind, touch);
      continue;
    }
    // A pair already handled in this step is not reported again, should it appear twice in the
    // list.
    if (pair.seenStep == stepCount) continue;
    pair.seenStep = stepCount;
    if (pair.trigger != touch.trigger) {
      // A collider turned into a trigger (or back) while touching: the old pair ends.
      Emit(pair.trigger ? PhysicsEventKind::TriggerExit : PhysicsEventKind::CollisionExit, {touch.a, touch.b, pair.trigger, 0, 0});
      pair.trigger = touch.trigger;
      Emit(enterKind, touch);
      continue;
    }
    Emit(touch.trigger ? PhysicsEventKind::TriggerStay : PhysicsEventKind::CollisionStay, touch);
  }
  // Pairs not seen this step are over.
  auto& ended = impl->endedPairs;
  ended.clear();
  for (auto it = impl->pairs.begin(); it != impl->pairs.end();) {
    if (it->second.seenStep == stepCount) {
      ++it;
      continue;
    }
    // Copied out before the entry is erased, then sorted, so the order of the exits does not
    // depend on how the map is laid out.
    ended.push_back({it->second.a, it->second.b, it->second.trigger, 0, 0});
    it->second.a->pairCount--;
    it->second.b->pairCount--;
    impl->UnlinkPair(it->second);
    it = impl->pairs.erase(it);
  }
  std::sort(ended.begin(), ended.end(), [](const Touch& x, const Touch& y) {
    const uint64_t xa = OrderOf(x.a), ya = OrderOf(y.a);
    return xa != ya ? xa < ya : OrderOf(x.b) < OrderOf(y.b);
  });
  for (const Touch& touch : ended)
    Emit(touch.trigger ? PhysicsEventKind::TriggerExit : PhysicsEventKind::CollisionExit, touch);
}

void PhysicsWorld::Deliver() {
  // A list apart from the two queues: handlers may remove colliders, which adds to leaveEvents,
  // and that must not disturb the list being walked.
  auto& batch = impl->delivering;
  batch.clear();
  // Exits queued by colliders that left go first; anything queued while delivering waits a step.
  std::swap(batch, impl->leaveEvents);
  for (PendingEvent& e : impl->events) batch.push_back(std::move(e));
  impl->events.clear();
  for (const PendingEvent& e : batch) DeliverEvent(e);
  // Emptying the list also lets go of the colliders that its events kept alive.
  batch.clear();
}

void PhysicsWorld::DeliverEvent(const PendingEvent& e) {
  // An earlier handler may have destroyed the receiver. Its memory is still held by the event, so
  // the flag can be read, but its components are not called.
  if (e.self->IsDestroyed()) return;
  const bool isCollision = e.kind == PhysicsEventKind::CollisionEnter || e.kind == PhysicsEventKind::CollisionStay ||
                           e.kind == PhysicsEventKind::CollisionExit;
  if (isCollision) {
    // One Collision object is filled anew for each event, which saves allocations. Handlers get a
    // reference to it, so its contents hold only for the duration of the call.
    Collision& collision = impl->scratch;
    collision.contacts.clear();
    for (uint32_t i = 0; i < e.contactCount; ++i) {
      const auto& record = impl->contacts[e.firstContact + i];
      collision.contacts.push_back(
          {record.point, e.flipNormals ? -record.normal : record.normal, record.separation, e.self, e.other});
    }
    collision.relativeVelocity = e.relativeVelocity;
    collision.impulse = e.impulse;
    collision.collider = e.other;
    collision.rigidbody = e.otherBody.Get();
    Transform& t = collision.rigidbody ? collision.rigidbody->transform() : e.other->transform();
    collision.transform = &t;
    collision.gameObject = &t.gameObject();
  }
  GameObject& object = e.self->gameObject();
  Send(object, e);
  // The body's object hears of touches on its child colliders too. If collider and body share one
  // object, it has been told already and is not told twice.
  if (Rigidbody* body = e.selfBody.Get(); body && &body->gameObject() != &object) Send(body->gameObject(), e);
}

void PhysicsWorld::Send(GameObject& object, const PendingEvent& e) {
  if (!object.ActiveInHierarchy()) return;
  auto keep = object.shared_from_this();
  std::vector<Component*>& receivers = impl->receivers;
  receivers.clear();
  // The components are listed first because a handler may add or remove some. One that is added
  // during the event does not get it.
  for (const auto& c : object.Components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    // Checked again before each component, since the one before may have switched the object off;
    // the rest then hear nothing.
    if (!object.ActiveInHierarchy()) return;
    if (c->IsDestroyed()) continue;
    switch (e.kind) {
      case PhysicsEventKind::TriggerEnter: GuardedCall(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*e.other); }); break;
      case PhysicsEventKind::TriggerStay: GuardedCall(*c, "OnTriggerStay", [&] { c->OnTriggerStay(*e.other); }); break;
      case PhysicsEventKind::TriggerExit: GuardedCall(*c, "OnTriggerExit", [&] { c->OnTriggerExit(*e.other); }); break;
      case PhysicsEventKind::CollisionEnter:
        GuardedCall(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(impl->scratch); });
        break;
      case PhysicsEventKind::CollisionStay:
        GuardedCall(*c, "OnCollisionStay", [&] { c->OnCollisionStay(impl->scratch); });
        break;
      case PhysicsEventKind::CollisionExit:
        GuardedCall(*c, "OnCollisionExit", [&] { c->OnCollisionExit(impl->scratch); });
        break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

struct QueryFilter {
  uint32_t mask = 0;
  bool triggers = true;
  const btCollisionObject* exclude = nullptr;

  // Layers are read live: game code may change an object's layer at any time.
  bool Accepts(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == exclude || (!triggers && IsTriggerObject(object))) return false;
    if (!(object->getUserIndex() & kRoleBody)) {
      const auto* c = static_cast<const Collider*>(object->getUserPointer());
      return c && InMask(*c, mask);
    }
    // A body passes if at least one of its colliders is in the mask, which is only a first test;
    // Resolve then judges the collider that was really hit.
    return PhysicsWorld::AnyChildInMask(object, mask);
  }
  // A compound passes the broadphase when any child is in the mask; each child is checked here.
  Collider* Resolve(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
    if (object->getUserIndex() & kRoleBody) {
      // For a compound Bullet gives the child's number in the triangle index field. A body with a
      // single direct shape gives no such information, hence the -1.
      Collider* c = ColliderOf(object, info ? info->m_triangleIndex : -1);
      return c && InMask(*c, mask) ? c : nullptr;
    }
    return static_cast<Collider*>(object->getUserPointer());
  }
};

struct ClosestRay final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  int triangle = -1;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = filter.Resolve(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the unchanged fraction makes Bullet go on as if nothing was hit, so a collider
    // outside the mask does not hide one behind it.
    if (!c) return m_closestHitFraction;
    // Shortens the search: Bullet then passes over whatever lies farther than this hit, so the
    // last one accepted is the nearest.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    collider = c;
    // On a body this field holds a child number and not a triangle, so it is taken only from
    // objects that belong to a single collider.
    triangle = !(r.m_collisionObject->getUserIndex() & kRoleBody) && r.m_localShapeInfo
                   ? r.m_localShapeInfo->m_triangleIndex
                   : -1;
    return r.m_hitFraction;
  }
};

struct AllRays final : btCollisionWorld::RayResultCallback {
  struct Hit {
    Collider* collider;
    float fraction;
    btVector3 normal;
    int triangle;
  };
  QueryFilter filter;
  std::vector<Hit>* hits = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = filter.Resolve(r.m_collisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const int triangle = !(r.m_collisionObject->getUserIndex() & kRoleBody) && r.m_localShapeInfo
                             ? r.m_localShapeInfo->m_triangleIndex
                             : -1;
    // One hit per collider, its nearest (a mesh reports every triangle the ray crosses).
    for (Hit& h : *hits) {
      if (h.collider != c) continue;
      if (r.m_hitFraction < h.fraction) h = {c, r.m_hitFraction, n, triangle};
      // The closest fraction is not lowered here, unlike in ClosestRay, so Bullet goes on to
      // report hits farther along the ray.
      return m_closestHitFraction;
    }
    hits->push_back({c, r.m_hitFraction, n, triangle});
    return m_closestHitFraction;
  }
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Bullet reports a shape that starts inside a collider as a hit at 0; casts skip those.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    Collider* c = filter.Resolve(r.m_hitCollisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    collider = c;
    return r.m_hitFraction;
  }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  uint32_t stamp = 0;
  std::vector<Collider*>* list = nullptr;
  std::span<Collider*> span;
  size_t limit = 0;
  size_t count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0.0f || count >= limit) return 0;
    Collider* c = ColliderOfWrapper(w0->getCollisionObject() == probe ? w1 : w0);
    // The mask is tested again because a body passes the first filter when just one of its
    // colliders matches. The stamp is set last, so only colliders that count are marked, and each
    // counts once however many points it has.
    if (!c || !InMask(*c, filter.mask) || !PhysicsWorld::MarkOnce(*c, stamp)) return 0;
    // Hits go to the vector if there is one, else into the span. With no vector and an empty span
    // they are only counted, which serves callers that want just the number up to the limit.
    if (list) list->push_back(c);
    else if (count < span.size()) span[count] = c;
    ++count;
    return 0;
  }
};

// Rays up to this long keep millimetre precision in Bullet's single-precision fractions.
constexpr float kUnclippedDistance = 10000.0f;

bool UsableDirection(glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3& unit) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
  const float length = glm::length(direction);
  // Written as a negated comparison so that a length that is not a number fails as well. Infinity
  // is allowed for the distance and is cut down by ClipToWorld.
  if (!(length > 1e-12f)) return false;
  unit = direction / length;
  return true;
}

}  // namespace

// Shortens an unbounded ray to where it leaves the box around every collider (grown by
// `margin`): Bullet works in fractions of the ray, which an endless one would leave no precision
// for. False when the ray misses the box.
bool PhysicsWorld::ClipToWorld(glm::vec3 origin, glm::vec3 unit, float margin, float& distance) const {
  // Shorter rays are passed on as they are, even if they miss the box; Bullet finds that out by
  // itself.
  if (distance <= kUnclippedDistance) return true;
  btVector3 lo, hi;
  impl->broadphase.getBroadphaseAabb(lo, hi);
  const glm::vec3 mn = ToGlm(lo) - glm::vec3(margin + 0.01f), mx = ToGlm(hi) + glm::vec3(margin + 0.01f);
  float near = 0.0f, far = distance;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces does not cross them, and the division below would have
    // almost 0 underneath. It is either between them all the way or misses the box.
    if (std::abs(unit[axis]) < 1e-12f) {
      if (origin[axis] < mn[axis] || origin[axis] > mx[axis]) return false;
      continue;
    }
    float t0 = (mn[axis] - origin[axis]) / unit[axis], t1 = (mx[axis] - origin[axis]) / unit[axis];
    if (t0 > t1) std::swap(t0, t1);
    // Keeps the stretch that lies between the faces of all axes so far. For a box from -5 to 5 and
    // a ray from -10 along x, the crossings are 5 and 15. Since near starts at 0, a box behind the
    // origin is a miss.
    near = std::max(near, t0);
    far = std::min(far, t1);
    if (near > far) return false;
  }
  // Only the far end moves. The ray still starts at its origin, so a hit's fraction times this
  // length is the distance from there.
  distance = far;
  return true;
}

bool PhysicsWorld::HitsTriggers(QueryTriggerInteraction triggers) const {
  return triggers == QueryTriggerInteraction::Collide ||
         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers, RaycastHit* hit) {
  glm::vec3 unit;
  if (!UsableDirection(origin, direction, maxDistance, unit)) return false;
  float distance = maxDistance;
  if (!ClipToWorld(origin, unit, 0.0f, distance)) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * distance);
  ClosestRay ray;
  ray.filter = {layerMask, HitsTriggers(triggers), nullptr};
  // Triangles seen from behind are skipped, so a ray that starts inside a mesh leaves it without a
  // hit on the inner side.
  ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  impl->world.rayTest(from, to, ray);
  if (!ray.collider) return false;
  if (hit) {
    *hit = RaycastHit{};
    // The fraction refers to the clipped length, not to maxDistance: 0.25 of a ray cut to 40 is a
    // distance of 10.
    hit->distance = ray.m_closestHitFraction * distance;
    hit->point = origin + unit * hit->distance;
    hit->normal = glm::normalize(ToGlm(ray.normal));
    hit->triangleIndex = ray.collider->isConcave ? ray.triangle : -1;
    FillHit(*hit, *ray.collider);
  }
  return true;
}

bool PhysicsWorld::RaycastHitsFirst(const Collider& target, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    uint32_t layerMask, QueryTriggerInteraction triggers) {
  if (target.world != this) return false;
  const btCollisionObject* object = target.object ? target.object.get() : target.body ? target.body->rb.get() : nullptr;
  if (!object) return false;
  // Every point the ray can meet the target at lies in its shape's box at its pose in the world.
  btVector3 lo, hi;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
  // Takes the farther face on each axis, which bounds the distance to all points of the box. From
  // the origin, a box from (2, -1, -1) to (4, 1, 1) gives (4, 1, 1), a length of about 4.24 and a
  // reach of about 4.26.
  const glm::vec3 far = glm::max(glm::abs(origin - ToGlm(lo)), glm::abs(origin - ToGlm(hi)));
  const float reach = glm::length(far) * 1.001f + 0.01f;  // a margin for rounding
  RaycastHit hit;
  // The shorter ray can still reach the target, and whatever stands in front of it is hit first
  // and makes the answer false.
  return Raycast(origin, direction, std::min(maxDistance, reach), layerMask, triggers, &hit) && hit.collider == &target;
}

void PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  // Emptied before the checks, so an unusable ray leaves no results of an earlier call behind.
  hits.clear();
  glm::vec3 unit;
  if (!UsableDirection(origin, direction, maxDistance, unit)) return;
  float distance = maxDistance;
  if (!ClipToWorld(origin, unit, 0.0f, distance)) return;
  std::vector<AllRays::Hit> found;
  AllRays ray;
  ray.filter = {layerMask, HitsTriggers(triggers), nullptr};
  ray.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  ray.hits = &found;
  impl->world.rayTest(ToBt(origin), ToBt(origin + unit * distance), ray);
  // Nearest first; colliders hit at the same fraction are ordered by serial, so equal distances
  // give a steady result.
  std::sort(found.begin(), found.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : OrderOf(a.collider) < OrderOf(b.collider);
  });
  hits.reserve(found.size());
  for (const AllRays::Hit& f : found) {
    RaycastHit& hit = hits.emplace_back();
    hit.distance = f.fraction * distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(ToGlm(f.normal));
    hit.triangleIndex = f.collider->isConcave ? f.triangle : -1;
    FillHit(hit, *f.collider);
  }
}

bool PhysicsWorld::ShapeCast(const btConvexShape& shape, glm::vec3 origin, glm::quat rotation, glm::vec3 direction,
                             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers, RaycastHit* hit) {
  glm::vec3 unit;
  if (!UsableDirection(origin, direction, maxDistance, unit) || !IsFinite(rotation)) return false;
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 extent = lo.absolute();
  extent.setMax(hi.absolute());
  // The shape can touch the world's edge while its centre is still outside, so the box is grown by
  // its largest extent: corners (-1, -2, -3) and (1, 2, 3) give 3.
  const float reach = std::max({extent.x(), extent.y(), extent.z()});
  float distance = maxDistance;
  if (!ClipToWorld(origin, unit, reach, distance)) return false;
  ClosestSweep sweep;
  sweep.filter = {layerMask, HitsTriggers(triggers), nullptr};
  // Start and end have the same rotation, so the shape slides along the line without turning.
  impl->world.convexSweepTest(&shape, ToBt(origin, rotation), ToBt(origin + unit * distance, rotation), sweep);
  if (!sweep.collider) return false;
  if (hit) {
    *hit = RaycastHit{};
    hit->distance = sweep.m_closestHitFraction * distance;
    hit->point = ToGlm(sweep.point);
    hit->normal = glm::normalize(ToGlm(sweep.normal));
    FillHit(*hit, *sweep.collider);
  }
  return true;
}

size_t PhysicsWorld::Overlap(const btConvexShape& shape, glm::vec3 position, glm::quat rotation, uint32_t layerMask,
                             QueryTriggerInteraction triggers, std::vector<Collider*>* results, size_t limit) {
  if (!IsFinite(position) || !IsFinite(rotation)) return 0;
  btCollisionObject probe;
  // Bullet's setter takes a non-const pointer. The probe lives only for this call and is not added
  // to the world.
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(ToBt(position, rotation));
  OverlapCollector collector;
  collector.filter = {layerMask, HitsTriggers(triggers), nullptr};
  collector.probe = &probe;
  // A new stamp makes the marks of earlier queries count for nothing, so each collider can be
  // found once more.
  collector.stamp = ++queryStamp;
  collector.list = results;
  collector.limit = limit;
  impl->world.contactTest(&probe, collector);
  return collector.count;
}

size_t PhysicsWorld::Overlap(const btConvexShape& shape, glm::vec3 position, glm::quat rotation, uint32_t layerMask,
                             QueryTriggerInteraction triggers, std::span<Collider*> results) {
  if (!IsFinite(position) || !IsFinite(rotation)) return 0;
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(ToBt(position, rotation));
  OverlapCollector collector;
  collector.filter = {layerMask, HitsTriggers(triggers), nullptr};
  collector.probe = &probe;
  collector.stamp = ++queryStamp;
  collector.span = results;
  // The size of the span is the limit, so writing stays inside it and the result is at most that
  // size. An empty span gives 0, even if something overlaps.
  collector.limit = results.size();
  impl->world.contactTest(&probe, collector);
  return collector.count;
}

}  // namespace Engine
