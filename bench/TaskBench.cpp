#include <benchmark/benchmark.h>

#include <vector>

#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace {

using namespace Engine;

Task<> AwaitOne(Task<> task, int& resumed) {
  co_await task;
  ++resumed;
}

// 10,000 coroutines each suspend on its own source, then every source completes.
void BM_Tasks10000(benchmark::State& state) {
  constexpr int kCount = 10000;
  for (auto _ : state) {
    int resumed = 0;
    std::vector<TaskCompletionSource<>> sources(kCount);
    std::vector<Task<>> tasks;
    tasks.reserve(kCount);
    for (const auto& source : sources) tasks.push_back(AwaitOne(source.Task(), resumed));
    for (auto& source : sources) source.SetResult();
    benchmark::DoNotOptimize(resumed);
    if (resumed != kCount) state.SkipWithError("not every task resumed");
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Tasks10000);

Task<long> SumOfFinished(int count) {
  long sum = 0;
  for (int i = 0; i < count; ++i) sum += co_await Task<int>::FromResult(i);
  co_return sum;
}

// Awaiting tasks that have already finished: no suspension, one state allocation each.
void BM_AwaitFinishedTasks10000(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SumOfFinished(10000).Result());
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_AwaitFinishedTasks10000);

}  // namespace
