// Costs of object lifetimes that must stay linear in the number of objects: a scene's teardown,
// timed destroys, and the frame calls of components that do not override them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace {

class Plain final : public Engine::Component {};

// N objects as roots (each with one child), the whole scene unloaded.
void BM_UnloadSceneRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime runtime;
    runtime.SetBuildList({{"A", "A"}, {"B", "B"}});
    runtime.SetSceneBuilder([n](Engine::Scene& scene, const Engine::SceneBuildEntry& entry) {
      if (entry.name != "A") return;
      for (int i = 0; i < n / 2; ++i) {
        Engine::GameObject& root = Engine::GameObject::CreateInScene(scene, "R");
        root.AddComponent<Plain>();
        Engine::GameObject::Create("C", &root.transform()).AddComponent<Plain>();
      }
    });
    runtime.LoadScene("A");
    runtime.Step();
    runtime.LoadScene("B");
    state.ResumeTiming();
    runtime.Step();
    state.PauseTiming();
    runtime.Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UnloadSceneRoots)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N objects, as roots of a scene or as children of one parent, each destroyed at once outside a
// frame, first to last or last to first: the two orders should cost about the same.
void BM_DestroyImmediate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool asChildren = state.range(1) != 0;
  const bool creationOrder = state.range(2) != 0;
  state.SetLabel(std::string(asChildren ? "children" : "roots") + (creationOrder ? ", creation order" : ", reverse order"));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.CreateScene("S");
    Engine::GameObject& parent = Engine::GameObject::CreateInScene(scene, "P");
    std::vector<Engine::GameObject*> objects;
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      objects.push_back(asChildren ? &Engine::GameObject::Create("C", &parent.transform())
                                   : &Engine::GameObject::CreateInScene(scene, "R"));
    runtime.Step();
    if (!creationOrder) std::reverse(objects.begin(), objects.end());
    state.ResumeTiming();
    for (auto* object : objects) Engine::DestroyImmediate(*object);
    state.PauseTiming();
    runtime.Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyImmediate)
    ->ArgsProduct({{10000, 100000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// N children of one parent, each destroyed on its own in one frame, first to last.
void BM_DestroySiblings(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.CreateScene("S");
    Engine::GameObject& parent = Engine::GameObject::CreateInScene(scene, "P");
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < n; ++i) children.push_back(&Engine::GameObject::Create("C", &parent.transform()));
    runtime.Step();
    state.ResumeTiming();
    for (auto* child : children) Engine::Destroy(*child);
    runtime.Step();
    state.PauseTiming();
    runtime.Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroySiblings)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N timed destroys due over N frames: one frame's cost while all wait, and their total.
void BM_TimedDestroys(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.CreateScene("S");
    std::vector<Engine::GameObject*> objects;
    for (int i = 0; i < n; ++i) objects.push_back(&Engine::GameObject::CreateInScene(scene, "T"));
    runtime.Step();
    state.ResumeTiming();
    // Due at different times, most of them in the middle of the wait list.
    for (int i = 0; i < n; ++i) Engine::Destroy(*objects[static_cast<size_t>(i)], 0.01f + 0.001f * static_cast<float>((i * 7919) % 1000));
    for (int frame = 0; frame < 70; ++frame) runtime.Step();
    state.PauseTiming();
    runtime.Shutdown();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimedDestroys)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A frame of N enabled components that override none of the frame calls.
void BM_FrameOfPlainComponents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine::Runtime runtime;
  Engine::Scene& scene = runtime.CreateScene("S");
  for (int i = 0; i < n; ++i) Engine::GameObject::CreateInScene(scene, "P").AddComponent<Plain>();
  runtime.Step();
  for (auto _ : state) runtime.Step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfPlainComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
