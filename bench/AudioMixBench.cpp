// Mixing a buffer for the audio device: 32 simultaneous 3D plays of a 2 s sound, resampled by
// pitch, into 1,024 stereo frames (23.2 ms of sound at 44.1 kHz). The "budget" counter is the
// share of those 23.2 ms that the mix takes.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/output/AudioOutput.h"
#include "platform/audio/output/SoundMixer.h"

namespace {

void BM_MixVoicesPerDeviceBuffer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  auto sound = std::make_shared<Engine::PcmSound>();
  sound->rate = 44100;
  for (int i = 0; i < 88200; ++i) {
    const float v = std::sin(i * 0.0628f);
    sound->samples.push_back(v);
    sound->samples.push_back(v);
  }
  Engine::SoundMixer mixer(44100);
  std::vector<Engine::MixerVoice> snapshot;
  for (int i = 0; i < voices; ++i) {
    Engine::MixerVoice& v = snapshot.emplace_back();
    v.id = static_cast<uint64_t>(i + 1);
    v.sound = sound;
    v.loop = true;
    v.pitch = 0.9f + 0.01f * i;
    Engine::AudioOutput::Spatialize({std::cos(i * 0.2f) * 5, 0, std::sin(i * 0.2f) * 5}, glm::vec3(0), {1, 0, 0},
                                    1.0f, v.gainLeft, v.gainRight);
  }
  mixer.Submit(snapshot);
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["budget_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * (1024.0 / 44100.0),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixVoicesPerDeviceBuffer)->Arg(8)->Arg(32);

}  // namespace
