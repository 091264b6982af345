#include <benchmark/benchmark.h>

#include <vector>

#include "platform/async/FrameScheduler.h"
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

namespace {

using namespace Engine;

// A frame loop reduced to its clocks and the frame waits.
struct WaitLoop {
  TimeState time;
  FrameScheduler scheduler{time};
  WaitLoop() { FrameScheduler::Install(&scheduler); }
  ~WaitLoop() {
    scheduler.Shutdown();
    FrameScheduler::Install(nullptr);
  }
  void Step() {
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60.0f;
    time.time += time.deltaTime;
    time.unscaledTime += time.unscaledDeltaTime;
    ++time.frameCount;
    scheduler.RunFrameWaits();
    scheduler.RunEndOfFrameWaits();
  }
};

Task<> Sleep(double seconds, int& ended) {
  co_await DelaySpan(seconds);
  ++ended;
}

// One frame while N tasks sleep far into the future: the cost must not grow with N.
void BM_FrameWithSleepingTasks(benchmark::State& state) {
  WaitLoop loop;
  int ended = 0;
  for (long i = 0; i < state.range(0); ++i) Sleep(1e6 + static_cast<double>(i), ended).Forget();
  loop.Step();
  for (auto _ : state) loop.Step();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithSleepingTasks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

// N delays, one ending per frame, run to the last: linear in N (log N per ending wait).
void BM_DelaysEndingOnePerFrame(benchmark::State& state) {
  const long count = state.range(0);
  for (auto _ : state) {
    WaitLoop loop;
    int ended = 0;
    for (long i = 0; i < count; ++i) Sleep(static_cast<double>(i) / 60.0, ended).Forget();
    while (ended < count) loop.Step();
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DelaysEndingOnePerFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
