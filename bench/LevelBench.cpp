// Loading level data: a scene of 1,000 objects with components, references and a template.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/LevelLoader.h"

namespace {

// Rows of crates, each with a mesh filter, a child and a reference to its neighbour.
const std::string& SceneOf1000() {
  static const std::string json = [] {
    std::string objects;
    for (int i = 0; i < 1000; ++i) {
      if (i > 0) objects += ",\n";
      objects += fmt::format(
          R"({{"name": "Crate{0}", "id": "c{0}", "position": [{1}, 0, {2}], "rotation": [0, {3}, 0], "layer": 0,)"
          R"( "components": [{{"type": "MeshFilter", "mesh": {{"box": [1, 1, 1]}}}}],)"
          R"( "children": [{{"name": "Lid", "position": [0, 0.5, 0]}}]}})",
          i, i % 32, i / 32, (i * 7) % 360);
    }
    return fmt::format(R"({{"objects": [{}]}})", objects);
  }();
  return json;
}

void BM_LoadScene1000(benchmark::State& state) {
  Engine::LogCapture quiet;
  Engine::Runtime runtime;
  Engine::LevelLoader level;
  const std::string& json = SceneOf1000();
  for (auto _ : state) {
    Engine::Scene& scene = runtime.CreateScene("Bench");
    level.BuildSceneFromString(scene, json, "bench.json");
    benchmark::DoNotOptimize(scene.RootCount());
    state.PauseTiming();
    runtime.UnloadSceneAsync("Bench");
    runtime.Step();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2000);  // objects, children included
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

// The JSON parse alone: what the loader costs beyond it.
void BM_ParseScene1000Json(benchmark::State& state) {
  const std::string& json = SceneOf1000();
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(json);
    benchmark::DoNotOptimize(document.size());
  }
}
BENCHMARK(BM_ParseScene1000Json)->Unit(benchmark::kMillisecond);

// The level's own parse, depth check included, over N empty objects in one array: the time per
// object stays flat from 25 k to 1 M (the check must not rescan containers).
void BM_ParseLevelJsonEmptyObjects(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  std::string json = "[";
  json.reserve(count * 3 + 2);
  for (size_t i = 0; i < count; ++i) json += i == 0 ? "{}" : ",{}";
  json += "]";
  for (auto _ : state) {
    nlohmann::json document = Engine::ParseLevelJson(json, "bench.json");
    benchmark::DoNotOptimize(document.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_ParseLevelJsonEmptyObjects)->Arg(25'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
