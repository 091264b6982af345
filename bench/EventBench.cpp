#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Event.h"

namespace {

// N subscriptions added, then removed in the order made (the worst case for a list that shifts).
void BM_EventAddThenRemove(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    Engine::Event<int> event;
    std::vector<Engine::Subscription> subs;
    subs.reserve(count);
    for (size_t i = 0; i < count; ++i) subs.push_back(event.Add([](int) {}));
    for (auto& sub : subs) sub.Reset();
    benchmark::DoNotOptimize(event.ListenerCount());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventAddThenRemove)->Arg(10000)->Arg(50000)->Arg(250000)->Unit(benchmark::kMillisecond)->Complexity();

// Every handler of N removes itself during the raise: snapshot semantics at scale.
void BM_EventRaiseWhereEveryHandlerUnsubscribes(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    Engine::Event<> event;
    std::vector<Engine::Subscription> subs(count);
    for (size_t i = 0; i < count; ++i) subs[i] = event.Add([&subs, i] { subs[i].Reset(); });
    event.Raise();
    benchmark::DoNotOptimize(event.ListenerCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EventRaiseWhereEveryHandlerUnsubscribes)->Arg(10000)->Arg(50000)->Arg(250000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
