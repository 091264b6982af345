#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"

namespace {

using namespace Engine;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// 10,000 running float tweens (endless yoyo loops of mixed lengths, so loops wrap during the run)
// advanced one frame per iteration. The steady state allocates nothing.
void BM_Tweens10000(benchmark::State& state) {
  Runtime runtime;
  TweenSystem tweens(runtime);
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.1f * static_cast<float>(i % 7))
        ->SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  tweens.Update(kFrame, kFrame);  // every tween starts
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  if (tweens.ActiveCount() != static_cast<size_t>(kTweens)) state.SkipWithError("a tween ended");
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tweens10000);

// The same through transforms: 10,000 local moves, each on its own object (target checks included).
void BM_TransformTweens10000(benchmark::State& state) {
  Runtime runtime;
  Scene& scene = runtime.CreateScene("Bench");
  TweenSystem tweens(runtime);
  for (int i = 0; i < kTweens; ++i) {
    Transform& t = GameObject::CreateInScene(scene, "Mover").transform();
    DOLocalMove(t, glm::vec3(1.0f, 2.0f, 3.0f), 1.0f)->SetLoops(-1, LoopType::Yoyo);
  }
  tweens.Update(kFrame, kFrame);
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TransformTweens10000);

}  // namespace
