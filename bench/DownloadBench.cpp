// A downloaded picture's cost on the main thread once the worker has decoded it: making the
// texture of its pixels, and the texture's first write after the upload (one copy).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Runtime.h"
#include "platform/web/ImageDecoder.h"

namespace {

Engine::DecodedPixels Decoded(int side) {
  Engine::DecodedPixels decoded;
  decoded.width = decoded.height = side;
  decoded.pixels.assign(static_cast<size_t>(side) * side, Engine::Color32{12, 34, 56, 255});
  return decoded;
}

void BM_DownloadedTextureOnMainThread(benchmark::State& state) {
  Engine::Runtime runtime;
  const auto side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Engine::DecodedPixels decoded = Decoded(side);
    state.ResumeTiming();
    Engine::DecodedImage image = Engine::MakeTexture(std::move(decoded));
    benchmark::DoNotOptimize(image.texture.get());
    state.PauseTiming();
    image.texture.reset();
    state.ResumeTiming();
  }
}
// Each iteration builds a fresh picture outside the timing, so the count stays small.
BENCHMARK(BM_DownloadedTextureOnMainThread)->Arg(1024)->Arg(4096)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_TextureFirstWriteAfterUpload(benchmark::State& state) {
  Engine::Runtime runtime;
  const auto side = static_cast<int>(state.range(0));
  auto texture = Engine::MakeTexture(Decoded(side)).texture;
  for (auto _ : state) {
    texture->SetPixel(0, 0, Engine::Color::Black());
    state.PauseTiming();
    texture->Apply();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TextureFirstWriteAfterUpload)->Arg(4096)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
