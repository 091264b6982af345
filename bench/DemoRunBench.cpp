// The demo level as a player's machine runs it, through the brask executable itself: the
// start-up from the process's start to the main menu waiting for the player, and the headless
// replay rate of each walkthrough in frames per second of wall time (one process, one core).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

namespace {

const std::string kBrask = BRASK_BINARY_DIR "/brask";
const std::string kDemo = BRASK_SOURCE_DIR "/levels/demo";

// Runs brask with `arguments`, its standard error discarded; answers its standard output, or
// nothing when it failed.
bool RunBrask(const std::string& arguments, std::string& output) {
  output.clear();
  std::FILE* pipe = ::popen(fmt::format("'{}' {} 2>/dev/null", kBrask, arguments).c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  return ::pclose(pipe) == 0;
}

// The frame count of brask's closing line "ran N frames (...)".
long RanFrames(const std::string& output) {
  const size_t at = output.rfind("ran ");
  return at == std::string::npos ? 0 : std::stol(output.substr(at + 4));
}

std::filesystem::path TempData(const std::string& name) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brask-bench-" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Until the main menu first waits for the player: the splash's 3 s and the menu's fade-in, run
// headless as fast as the machine goes, plus the process's own start and its level loads.
void BM_StartUpToMainMenu(benchmark::State& state) {
  const std::filesystem::path data = TempData("start");
  const std::filesystem::path script = data / "to-menu.txt";
  std::ofstream(script) << "wait 212\nquit\n";
  const std::string arguments =
      fmt::format("play --level '{}' --script '{}' --data-dir '{}'", kDemo, script.string(), data.string());
  std::string output;
  for (auto _ : state) {
    if (!RunBrask(arguments, output) || output.find("Main menu") == std::string::npos) {
      state.SkipWithError("brask did not reach the main menu (build the release preset's brask target)");
      break;
    }
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReplayWalkthrough(benchmark::State& state, const std::filesystem::path& script) {
  const std::filesystem::path data = TempData(script.stem().string());
  const std::string arguments =
      fmt::format("play --level '{}' --script '{}' --data-dir '{}'", kDemo, script.string(), data.string());
  std::string output;
  long frames = 0;
  for (auto _ : state) {
    if (!RunBrask(arguments, output)) {
      state.SkipWithError("brask failed on the walkthrough");
      break;
    }
    frames += RanFrames(output);
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(data);
}

// One benchmark per walkthrough of the demo, named after its file.
const bool registered = [] {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kDemo + "/walkthroughs", error)) {
    if (entry.path().extension() != ".txt") continue;
    const std::filesystem::path script = entry.path();
    benchmark::RegisterBenchmark(("BM_ReplayWalkthrough/" + script.stem().string()).c_str(),
                                 [script](benchmark::State& state) { ReplayWalkthrough(state, script); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
