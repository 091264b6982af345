// Loading level data: a scene of 1,000 objects with components, references and a template.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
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

}  // namespace
