// The broadphase pair cache's index of each proxy's pairs, and the other records that let a
// collider leave at the cost of its own pairs: the index matches the pair array on every path,
// removals leave Bullet's array order, and triggers still hear every enter and exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "PhysicsScene.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/ProxyPairCache.h"
#include "platform/core/Debug.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

using Events = std::vector<std::string>;
using PhysicsInternal::ProxyPairCache;

// Bare proxies with ids, for feeding a cache by hand.
struct Proxies {
  std::vector<std::unique_ptr<btBroadphaseProxy>> list;
  explicit Proxies(int count) {
    for (int i = 0; i < count; ++i) {
      auto proxy = std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), nullptr, 1, 1);
      proxy->m_uniqueId = i + 1;
      list.push_back(std::move(proxy));
    }
  }
  btBroadphaseProxy* operator[](size_t i) const { return list[i].get(); }
};

std::vector<std::pair<int, int>> IdsOf(btOverlappingPairCache& cache) {
  std::vector<std::pair<int, int>> ids;
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) ids.emplace_back(pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid());
  return ids;
}

// Every pair among 12 proxies that a fixed pattern picks, added in a scrambled order.
void AddPattern(btOverlappingPairCache& cache, const Proxies& proxies) {
  uint32_t seed = 7u;
  std::vector<std::pair<int, int>> picked;
  for (int a = 0; a < 12; ++a)
    for (int b = a + 1; b < 12; ++b)
      if ((a * 7 + b * 3) % 4 != 0 || a == 0) picked.emplace_back(a, b);
  for (size_t i = picked.size(); i > 1; --i) {
    seed = seed * 1664525u + 1013904223u;
    std::swap(picked[i - 1], picked[(seed >> 8) % i]);
  }
  for (auto [a, b] : picked) cache.addOverlappingPair(proxies[static_cast<size_t>(b)], proxies[static_cast<size_t>(a)]);
}

TEST(PhysicsPairCacheTest, removing_a_proxy_leaves_the_array_exactly_as_bullets_own_cache_does) {
  const Proxies proxies(12);
  btHashedOverlappingPairCache plain;
  ProxyPairCache indexed;
  AddPattern(plain, proxies);
  AddPattern(indexed, proxies);
  ASSERT_EQ(IdsOf(indexed), IdsOf(plain));
  ASSERT_TRUE(indexed.IndexMatchesPairs());
  EXPECT_EQ(indexed.PartnersOf(proxies[0]).size(), 11u);

  for (size_t p : {0u, 5u, 11u, 3u}) {
    plain.removeOverlappingPairsContainingProxy(proxies[p], nullptr);
    indexed.removeOverlappingPairsContainingProxy(proxies[p], nullptr);
    EXPECT_EQ(IdsOf(indexed), IdsOf(plain)) << "after proxy " << p + 1;
    EXPECT_TRUE(indexed.IndexMatchesPairs());
    EXPECT_TRUE(indexed.PartnersOf(proxies[p]).empty());
  }
  // A proxy without pairs, and one removed twice, change nothing.
  indexed.removeOverlappingPairsContainingProxy(proxies[0], nullptr);
  EXPECT_EQ(IdsOf(indexed), IdsOf(plain));
}

TEST(PhysicsPairCacheTest, the_index_follows_single_removals_walks_and_the_resort) {
  const Proxies proxies(12);
  ProxyPairCache cache;
  AddPattern(cache, proxies);
  const size_t all = cache.IndexedPairCount();

  // A pair offered again is no new pair; a pair removed twice is removed once.
  cache.addOverlappingPair(proxies[0], proxies[1]);
  EXPECT_EQ(cache.IndexedPairCount(), all);
  cache.removeOverlappingPair(proxies[1], proxies[0], nullptr);
  cache.removeOverlappingPair(proxies[0], proxies[1], nullptr);
  EXPECT_EQ(cache.IndexedPairCount(), all - 1);
  EXPECT_TRUE(cache.IndexMatchesPairs());

  // A walk that drops every pair holding an even proxy, as the dispatcher's walks can.
  struct DropEven : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
      return pair.m_pProxy0->getUid() % 2 == 0 || pair.m_pProxy1->getUid() % 2 == 0;
    }
  } dropEven;
  cache.processAllOverlappingPairs(&dropEven, nullptr);
  EXPECT_TRUE(cache.IndexMatchesPairs());
  for (const auto& [a, b] : IdsOf(cache)) EXPECT_TRUE(a % 2 == 1 && b % 2 == 1) << a << "-" << b;
  const std::set<btBroadphaseProxy*> partners(cache.PartnersOf(proxies[0]).begin(), cache.PartnersOf(proxies[0]).end());
  EXPECT_EQ(partners, (std::set<btBroadphaseProxy*>{proxies[2], proxies[4], proxies[6], proxies[8], proxies[10]}));

  const size_t left = cache.IndexedPairCount();
  static_cast<btOverlappingPairCache&>(cache).sortOverlappingPairs(nullptr);
  EXPECT_EQ(cache.IndexedPairCount(), left);
  EXPECT_TRUE(cache.IndexMatchesPairs());
}

// Bodies leave Bullet's list of moving bodies as Bullet would take them out: swapped with the
// last one.
TEST(PhysicsMovingBodiesTest, a_removed_body_swaps_with_the_last_one) {
  Runtime runtime;
  PhysicsWorld physics(runtime);
  btDiscreteDynamicsWorld& world = physics.BulletWorld();
  btSphereShape shape(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < 5; ++i) {
    bodies.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, &shape));
    world.addRigidBody(bodies.back().get(), 1, -1);
  }
  btRigidBody* const a = bodies[0].get();
  btRigidBody* const b = bodies[1].get();
  btRigidBody* const c = bodies[2].get();
  btRigidBody* const d = bodies[3].get();
  btRigidBody* const e = bodies[4].get();
  auto order = [&] {
    std::vector<btRigidBody*> list;
    for (int i = 0; i < world.getNonStaticRigidBodies().size(); ++i) list.push_back(world.getNonStaticRigidBodies()[i]);
    return list;
  };
  world.removeRigidBody(b);
  EXPECT_EQ(order(), (std::vector<btRigidBody*>{a, e, c, d}));
  world.removeRigidBody(a);
  EXPECT_EQ(order(), (std::vector<btRigidBody*>{d, e, c}));
  world.addRigidBody(b);
  world.removeRigidBody(c);
  EXPECT_EQ(order(), (std::vector<btRigidBody*>{d, e, b}));
  world.removeRigidBody(c);  // already out: nothing happens
  EXPECT_EQ(order(), (std::vector<btRigidBody*>{d, e, b}));
  for (btRigidBody* body : {d, e, b}) world.removeRigidBody(body);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(world.getNumCollisionObjects(), 0);
}

// A 10 m trigger slab holding a row of small kinematic balls, beside a dynamic box on a floor.
class PairIndexScene : public PhysicsScene {
 public:
  BoxCollider& zone = Box("Zone", {0, 0, 0}, glm::vec3(10.0f, 1.0f, 10.0f));
  PhysicsRecorder& zoneLog = zone.gameObject().AddComponent<PhysicsRecorder>();
  std::vector<GameObject*> balls;

  PairIndexScene() {
    zone.SetIsTrigger(true);
    for (int i = 0; i < 6; ++i) {
      GameObject& ball = Object("Ball" + std::to_string(i), {-4.0f + 1.5f * static_cast<float>(i), 0, 0});
      ball.AddComponent<SphereCollider>().SetRadius(0.2f);
      ball.AddComponent<Rigidbody>().SetIsKinematic(true);
      balls.push_back(&ball);
    }
    Box("Floor", {30, -0.5f, 0}, glm::vec3(6.0f, 1.0f, 6.0f));
    DynamicBox("Crate", {30, 0.6f, 0});
  }

  ProxyPairCache& Cache() {
    auto* cache = dynamic_cast<ProxyPairCache*>(physics.BulletWorld().getBroadphase()->getOverlappingPairCache());
    EXPECT_NE(cache, nullptr);
    return *cache;
  }
  // The objects the zone shares a broadphase pair with.
  std::set<std::string> ZonePartners() {
    std::set<std::string> names;
    const btCollisionObject* object = nullptr;
    for (int i = 0; i < physics.BulletWorld().getNumCollisionObjects(); ++i) {
      const btCollisionObject* o = physics.BulletWorld().getCollisionObjectArray()[i];
      if (o->getUserPointer() == &zone) object = o;
    }
    if (!object) return names;
    for (btBroadphaseProxy* partner : Cache().PartnersOf(object->getBroadphaseHandle())) {
      const auto* o = static_cast<const btCollisionObject*>(partner->m_clientObject);
      const Component* owner = nullptr;
      if (o->getUserIndex() & PhysicsInternal::kRoleBody) owner = static_cast<const Rigidbody*>(o->getUserPointer());
      else owner = static_cast<const Collider*>(o->getUserPointer());
      names.insert(owner->gameObject().Name());
    }
    return names;
  }
  // Steps one frame at a time, checking the index after each, until `done` holds.
  void TickUntil(const std::function<bool()>& done, int limit = 30) {
    for (int i = 0; i < limit && !done(); ++i) {
      Tick();
      ASSERT_TRUE(Cache().IndexMatchesPairs()) << "at step " << physics.StepCount();
    }
  }
};

using PhysicsPairIndexTest = PairIndexScene;

TEST_F(PhysicsPairIndexTest, the_index_stays_exact_as_pairs_come_and_go) {
  Tick();
  ASSERT_TRUE(Cache().IndexMatchesPairs());
  EXPECT_EQ(ZonePartners(), (std::set<std::string>{"Ball0", "Ball1", "Ball2", "Ball3", "Ball4", "Ball5"}));
  EXPECT_EQ(zoneLog.Take().size(), 6u);
  EXPECT_GE(Cache().IndexedPairCount(), 6u);

  // A body moved away: its pair ends when the broadphase sees the boxes part.
  balls[1]->transform().SetPosition({0, 20, 0});
  Tick();
  EXPECT_EQ(zoneLog.Take(), (Events{"TriggerStay:Ball0", "TriggerStay:Ball2", "TriggerStay:Ball3", "TriggerStay:Ball4",
                                    "TriggerStay:Ball5", "TriggerExit:Ball1"}));
  TickUntil([&] { return !ZonePartners().contains("Ball1"); });
  EXPECT_FALSE(ZonePartners().contains("Ball1"));

  // Proxies destroyed: two balls destroyed and one disabled between two steps.
  zoneLog.Take();
  DestroyImmediate(*balls[4]);
  DestroyImmediate(*balls[0]);
  balls[2]->GetComponent<SphereCollider>()->SetEnabled(false);
  ASSERT_TRUE(Cache().IndexMatchesPairs());
  // Ball2's body stays, a point without colliders, and keeps a pair that notifies nobody.
  EXPECT_EQ(ZonePartners(), (std::set<std::string>{"Ball2", "Ball3", "Ball5"}));
  Tick();
  EXPECT_EQ(zoneLog.Take(), (Events{"TriggerExit:Ball4", "TriggerExit:Ball0", "TriggerExit:Ball2", "TriggerStay:Ball3",
                                    "TriggerStay:Ball5"}));

  // And back: a ball enabled and one moved in again pair up anew.
  balls[2]->GetComponent<SphereCollider>()->SetEnabled(true);
  balls[1]->transform().SetPosition({1, 0, 3});
  TickUntil([&] { return ZonePartners().size() == 4; });
  EXPECT_EQ(ZonePartners(), (std::set<std::string>{"Ball1", "Ball2", "Ball3", "Ball5"}));
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(PhysicsPairIndexTest, a_destroyed_trigger_takes_all_its_pairs_with_it) {
  PhysicsRecorder& firstLog = balls[0]->AddComponent<PhysicsRecorder>();
  PhysicsRecorder& lastLog = balls[5]->AddComponent<PhysicsRecorder>();
  Tick();
  const size_t before = Cache().IndexedPairCount();
  firstLog.Take();
  lastLog.Take();
  DestroyImmediate(zone.gameObject());
  ASSERT_TRUE(Cache().IndexMatchesPairs());
  EXPECT_EQ(Cache().IndexedPairCount(), before - 6);
  Tick();
  EXPECT_EQ(firstLog.Take(), Events{"TriggerExit:Zone"});
  EXPECT_EQ(lastLog.Take(), Events{"TriggerExit:Zone"});
}

// Triggers riding on a body: those that leave take no search of the rest, which still follow.
TEST_F(PhysicsPairIndexTest, triggers_riding_on_a_body_still_follow_it_after_others_leave) {
  Object("Target", {20, 0, 0}).AddComponent<SphereCollider>().SetRadius(0.3f);
  GameObject& carrier = Object("Carrier", {20, 10, 0});
  carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
  std::vector<BoxCollider*> riders;
  for (int i = 0; i < 3; ++i) {
    BoxCollider& rider = Box("Rider" + std::to_string(i), {20, 10, 0}, glm::vec3(0.5f), &carrier.transform());
    rider.SetIsTrigger(true);
    riders.push_back(&rider);
  }
  PhysicsRecorder& firstLog = riders[0]->gameObject().AddComponent<PhysicsRecorder>();
  PhysicsRecorder& lastLog = riders[2]->gameObject().AddComponent<PhysicsRecorder>();
  Tick();
  riders[0]->SetEnabled(false);
  DestroyImmediate(riders[1]->gameObject());
  Tick();
  EXPECT_TRUE(lastLog.Take().empty());

  carrier.transform().SetPosition({20, 0, 0});
  Tick();
  EXPECT_EQ(lastLog.Take(), Events{"TriggerEnter:Target"});
  riders[0]->SetEnabled(true);
  Tick(2);
  EXPECT_EQ(lastLog.Take(), (Events{"TriggerStay:Target", "TriggerStay:Target"}));
  EXPECT_EQ(firstLog.Take(), (Events{"TriggerEnter:Target", "TriggerStay:Target"}));
  carrier.transform().SetPosition({20, 10, 0});
  Tick();
  EXPECT_EQ(firstLog.Take(), Events{"TriggerExit:Target"});
  EXPECT_EQ(lastLog.Take(), Events{"TriggerExit:Target"});
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

// Every kept pair holds contact memory: a crowd of overlapping zones and balls keeps no more pairs
// than the world's limit and says so once; under a raised limit, a ball that moves offers its
// pairs again.
using PhysicsPairLimitTest = PairIndexScene;

TEST_F(PhysicsPairLimitTest, a_crowd_keeps_no_more_pairs_than_the_limit_warns_once_and_a_moved_body_offers_its_pairs_again) {
  EXPECT_EQ(physics.PairLimit(), PhysicsInternal::ProxyPairCache::kDefaultPairLimit);
  const size_t before = physics.PairCount();
  physics.SetPairLimit(before + 20);
  LogCapture log;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < 6; ++i) Box("Room" + std::to_string(i), {0, 40, 0}, glm::vec3(4.0f)).SetIsTrigger(true);
  for (int i = 0; i < 6; ++i) {  // 36 pairs with the rooms
    GameObject& ball = Object("Crowd" + std::to_string(i), {0, 40, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.2f);
    ball.AddComponent<Rigidbody>().SetIsKinematic(true);
    crowd.push_back(&ball);
  }
  Tick(10);
  EXPECT_EQ(physics.PairCount(), before + 20);
  EXPECT_EQ(log.Count("past the world's limit of"), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("Room") || log.Contains("Crowd")) << log.Text();

  physics.SetPairLimit(PhysicsInternal::ProxyPairCache::kDefaultPairLimit);
  crowd.back()->transform().SetPosition({1, 40, 0});
  Tick();
  EXPECT_GT(physics.PairCount(), before + 20);
}

}  // namespace
}  // namespace Engine::Testing
