// Costs that must stay linear in the number of members: path references while loading, agents and
// obstacles leaving navigation, colliders leaving their trigger pairs, and first-run preference
// writes made as one batch.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelLoader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/reflection/Reflection.h"

namespace {

// Each benchmark takes its member count from the argument and reports iterations times that count
// as items, so a per-item rate that stays level as the argument grows means linear cost. Loading
// is timed with the unload paused; the leaving benchmarks do the reverse, building a populated
// world untimed and measuring only the destroy calls and the frame after them. The preference runs
// write the same keys with and without a batch. This component exists to give the generated scenes
// a reference field to fill.
class BenchPointer final : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> target;
  // The name is the key that PointerScene writes into its JSON, so the two must change together.
  static void Reflect(Engine::TypeBuilder<BenchPointer>& t) { t.Field("target", &BenchPointer::target); }
};
BRASK_REGISTER_COMPONENT(BenchPointer);

// N/2 roots "R<i>" with a child "C"; each root points at the next root's child by path or by id.
std::string PointerScene(int n, bool byPath) {
  std::string objects;
  // A root and its child make two objects, so n counts objects, not references. With n = 4, R0
  // points at R1's child and R1 wraps round to R0's. Below 2 the loop does not run and the list is
  // empty.
  const int roots = n / 2;
  for (int i = 0; i < roots; ++i) {
    if (i > 0) objects += ",\n";
    const int next = (i + 1) % roots;
    const std::string target = byPath ? fmt::format(R"({{"path": "R{}/C"}})", next) : fmt::format(R"({{"ref": "c{}"}})", next);
    // Doubled braces come out as single ones. The target is passed as an argument, so its own
    // braces are not parsed again.
    objects += fmt::format(
        R"({{"name": "R{0}", "components": [{{"type": "BenchPointer", "target": {1}}}],)"
        R"( "children": [{{"name": "C", "id": "c{0}"}}]}})",
        i, target);
  }
  return fmt::format(R"({{"objects": [{}]}})", objects);
}

void LoadPointers(benchmark::State& state, bool byPath) {
  const int n = static_cast<int>(state.range(0));
  Engine::LogCapture quiet;
  Engine::Runtime runtime;
  Engine::LevelLoader level;
  const std::string json = PointerScene(n, byPath);
  for (auto _ : state) {
    Engine::Scene& scene = runtime.CreateScene("Bench");
    level.BuildSceneFromString(scene, json, "bench.json");
    benchmark::DoNotOptimize(scene.RootCount());
    state.PauseTiming();
    // One captured log line is enough to turn the run into an error, so a load that complained is
    // not reported as a timing.
    if (!quiet.Lines().empty()) state.SkipWithError(quiet.Lines().front().text.c_str());
    runtime.UnloadSceneAsync("Bench");
    // Gives the unload a frame to run in before the next iteration creates another scene of the
    // same name.
    runtime.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_LoadPathReferences(benchmark::State& state) { LoadPointers(state, true); }
// The scene has the same shape as in the path run, so the gap between the two comes from how the
// target is written.
void BM_LoadIdReferences(benchmark::State& state) { LoadPointers(state, false); }
BENCHMARK(BM_LoadPathReferences)->Arg(4000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIdReferences)->Arg(4000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// N agents or obstacles (no mesh), all destroyed in one frame.
template <class T>
void LeaveNavigation(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::LogCapture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime runtime;
    Engine::NavigationSystem nav(runtime);
    Engine::Scene& scene = runtime.CreateScene("S");
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < n; ++i) {
      objects.push_back(&Engine::GameObject::CreateInScene(scene, "M"));
      objects.back()->AddComponent<T>();
    }
    // Lets the new components go through a frame first, keeping their start-up out of the measured
    // part.
    runtime.Step();
    state.ResumeTiming();
    for (auto* object : objects) Engine::Destroy(*object);
    // Timed along with the Destroy calls, so that removal work done during the frame is counted
    // too.
    runtime.Step();
    state.PauseTiming();
    // The locals are destroyed at the end of the body, after timing resumes; shutting down here
    // keeps that work out of the result.
    runtime.Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_AgentsLeave(benchmark::State& state) { LeaveNavigation<Engine::NavMeshAgent>(state); }
void BM_ObstaclesLeave(benchmark::State& state) { LeaveNavigation<Engine::NavMeshObstacle>(state); }
BENCHMARK(BM_AgentsLeave)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObstaclesLeave)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond);

// N small kinematic balls inside one large trigger (N open pairs), all destroyed in one frame.
void BM_CollidersLeaveTrigger(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::LogCapture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime runtime;
    Engine::PhysicsWorld physics(runtime);
    Engine::Scene& scene = runtime.CreateScene("S");
    auto& zone = Engine::GameObject::CreateInScene(scene, "Zone").AddComponent<Engine::BoxCollider>();
    zone.SetSize(glm::vec3(200.0f, 2.0f, 200.0f));
    zone.SetIsTrigger(true);
    std::vector<Engine::GameObject*> balls;
    // The smallest square grid that holds n balls: 1000 gives side 32, a spacing of 5.625 m, and
    // puts ball 33 in column 1, row 1 at x = z = -84.375. Positions stay within 90 m of the
    // centre, inside the zone's 100 m half size, and the balls are too small to touch one another.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      auto& ball = Engine::GameObject::CreateInScene(scene, "Ball");
      ball.transform().SetPosition({-90.0f + 180.0f * static_cast<float>(i % side) / static_cast<float>(side), 0.0f,
                                    -90.0f + 180.0f * static_cast<float>(i / side) / static_cast<float>(side)});
      ball.AddComponent<Engine::SphereCollider>().SetRadius(0.05f);
      // Kinematic bodies are not pulled down by gravity, so the balls stay inside the zone.
      ball.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
      balls.push_back(&ball);
    }
    // The overlaps have to be found before timing starts, or there would be no open pairs for the
    // destroys to close.
    runtime.RunFrames(3);
    state.ResumeTiming();
    for (auto* ball : balls) Engine::Destroy(*ball);
    runtime.Step();
    state.PauseTiming();
    runtime.Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CollidersLeaveTrigger)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// N preference writes, each its own durable commit or all in one batch.
void WritePreferences(benchmark::State& state, bool batched) {
  const int n = static_cast<int>(state.range(0));
  // The process id and the batched flag keep concurrent runs and the two variants in separate
  // folders. Clearing the folder first means a leftover from an earlier process with the same id
  // cannot supply existing keys.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("brask-bench-prefs-{}-{}", getpid(), batched);
  std::filesystem::remove_all(folder);
  Engine::PreferenceStore store(folder);
  int round = 0;
  for (auto _ : state) {
    // Changes the value on every pass, so no iteration rewrites what is already stored. The first
    // pass inserts the keys and later ones update them.
    ++round;
    if (batched) {
      // The writes go to the store as usual; what differs is that the batch is alive around them.
      // It ends with this block, inside the iteration, so the cost of closing it is timed.
      Engine::PreferenceStore::Batch batch(store);
      for (int i = 0; i < n; ++i) store.SetInt(fmt::format("Key{}", i), round);
    } else {
      for (int i = 0; i < n; ++i) store.SetInt(fmt::format("Key{}", i), round);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  std::filesystem::remove_all(folder);
}
void BM_PreferencesEachCommitted(benchmark::State& state) { WritePreferences(state, false); }
void BM_PreferencesInOneBatch(benchmark::State& state) { WritePreferences(state, true); }
BENCHMARK(BM_PreferencesEachCommitted)->Arg(13)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreferencesInOneBatch)->Arg(13)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
