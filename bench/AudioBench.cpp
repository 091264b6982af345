#include <benchmark/benchmark.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

namespace {

using namespace Engine;

// 500 looping sounds on one bus advanced one frame per iteration. The steady state allocates nothing.
void BM_Sounds500Frame(benchmark::State& state) {
  Runtime runtime;
  AudioSystem audio(runtime);
  audio.AddBus({"SFX", 1.0f});
  audio.AddSoundGroup({"Loop", "SFX", 1.0f, true, {{AudioClip::Create("loop", 2.0f)}}});
  for (int i = 0; i < 500; ++i) audio.PlaySound3DAtPosition("Loop", glm::vec3(static_cast<float>(i), 0, 0));
  for (auto _ : state) {
    audio.Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(audio.PlayingSounds().data());
  }
  if (audio.PlayingCount() != 500) state.SkipWithError("a sound ended");
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Sounds500Frame);

}  // namespace
