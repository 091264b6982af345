/*
 * Times two core paths: a runtime step over 10,000 objects with one trivial component each, and an
 * event raised to 100 handlers.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace {

class Spinner final : public Engine::Component {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 1.0f; }
};

void BM_Frame10000Updates(benchmark::State& state) {
  Engine::Runtime runtime;
  Engine::Scene& scene = runtime.CreateScene("Bench");
  for (int i = 0; i < 10000; ++i) Engine::GameObject::CreateInScene(scene, "S").AddComponent<Spinner>();
  // Steps once untimed, so first-frame work stays out of the measurement.
  runtime.Step();
  for (auto _ : state) runtime.Step();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10000Updates)->Unit(benchmark::kMicrosecond);

void BM_RaiseEvent100Handlers(benchmark::State& state) {
  Engine::Event<int> event;
  std::vector<Engine::Subscription> subs;
  long sum = 0;
  // Handlers add to sum by reference, so one Raise(1) over 100 of them adds 100.
  for (int i = 0; i < 100; ++i) subs.push_back(event.Add([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RaiseEvent100Handlers);

}  // namespace
