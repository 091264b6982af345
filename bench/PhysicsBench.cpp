// What our query layer costs over Bullet: the same 1,000 rays against the same 200 boxes, once
// straight into a Bullet world and once through Physics::Raycast on BoxColliders.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Both benchmarks draw their boxes and rays from one shared layout, so they put identical queries
// to two different worlds. Each fills its world before the timed loop, and one iteration then
// casts the full set of rays and adds up the hits. The total is divided by the iteration count at
// the end, which makes the "hits" counters of the two runs directly comparable.
constexpr int kBoxes = 200;
constexpr int kRays = 1000;
// Longer than the 56.6 m diagonal of the 40 m room, so a level ray from inside always reaches past
// the far wall.
constexpr float kRayLength = 60.0f;

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;
};

// A fixed scatter of unit boxes over a 40 m square room and rays from inside it.
struct Layout {
  std::vector<glm::vec3> boxes;
  std::vector<Ray> rays;

  Layout() {
    uint32_t seed = 12345u;
    // Unsigned arithmetic wraps at 32 bits by definition. Dropping the low 8 bits leaves 24, which
    // a float holds exactly, so the result lies in [0, 1). The first call gives about 0.0204,
    // which puts the first box at x = -19.18.
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kBoxes; ++i) boxes.push_back({next() * 40.0f - 20.0f, next() * 4.0f, next() * 40.0f - 20.0f});
    for (int i = 0; i < kRays; ++i) {
      const glm::vec3 origin(next() * 40.0f - 20.0f, 1.0f + next(), next() * 40.0f - 20.0f);
      // The vertical part is scaled down to keep most rays near level. Normalizing matters because
      // the raw benchmark multiplies the direction by kRayLength to find the end point.
      const glm::vec3 direction = glm::normalize(glm::vec3(next() - 0.5f, (next() - 0.5f) * 0.2f, next() - 0.5f));
      rays.push_back({origin, direction});
    }
  }
};

const Layout& TheLayout() {
  // Built on the first call, which both benchmarks make before their timed loop.
  static const Layout layout;
  return layout;
}

btVector3 Bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }

void BM_Raycast1000_Raw(benchmark::State& state) {
  const Layout& layout = TheLayout();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (const glm::vec3& p : layout.boxes) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes.back().get());
    // Set before the object is added, because Bullet computes the broadphase bounds from the
    // transform it finds at that moment.
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p)));
    world.addCollisionObject(object.get());
    objects.push_back(std::move(object));
  }
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : layout.rays) {
      const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + ray.direction * kRayLength);
      // The callback keeps the closest fraction found so far, so each ray needs a new one; a
      // reused one would cut later rays short.
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      world.rayTest(from, to, callback);
      hits += callback.hasHit() ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRays);
  // The world holds raw pointers, and the objects, declared after it, are destroyed first; they
  // have to be taken out while still alive.
  for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_Raycast1000_Raw);

void BM_Raycast1000_Wrapped(benchmark::State& state) {
  const Layout& layout = TheLayout();
  Engine::LogCapture log;
  Engine::Runtime runtime;
  Engine::PhysicsWorld physics(runtime);
  Engine::Scene& scene = runtime.CreateScene("Bench");
  // No frame is stepped after this loop, so any work left over for the first query would count as
  // ray time.
  for (const glm::vec3& p : layout.boxes) {
    Engine::GameObject& box = Engine::GameObject::CreateInScene(scene, "Box");
    box.transform().SetPosition(p);
    box.AddComponent<Engine::BoxCollider>();
  }
  int hits = 0;
  for (auto _ : state) {
    for (const Ray& ray : layout.rays) {
      Engine::RaycastHit hit;
      hits += Engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength) ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast1000_Wrapped);

}  // namespace
