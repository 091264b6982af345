// The demo level as a player's machine runs it, through the brask executable itself: the
// start-up from the process's start to the main menu waiting for the player, the headless replay
// rate of each walkthrough in frames per second of wall time without the process's start-up and
// exit (one process, one core), and the winning walkthrough with a screenshot or its sound
// written, with each run's peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

extern char** environ;

namespace {

const std::string kBrask = BRASK_BINARY_DIR "/brask";
const std::string kDemo = BRASK_SOURCE_DIR "/levels/demo";

// Runs brask with `arguments`, its standard error discarded; answers whether it succeeded, with
// its standard output and its peak resident memory in megabytes.
bool RunBrask(const std::vector<std::string>& arguments, std::string& output, double* peakMb = nullptr) {
  output.clear();
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> all{kBrask};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, kBrask.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    return false;
  }
  char buffer[4096];
  for (ssize_t read; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, read);
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) return false;
  if (peakMb) *peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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

// Bakes go to a cache folder of the benchmark's own, warmed by a first run, so a replay measures
// what a player's second run costs.
const std::filesystem::path& BenchCache() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path f = std::filesystem::temp_directory_path() / "brask-bench-cache";
    ::setenv("XDG_CACHE_HOME", f.c_str(), 1);
    return f;
  }();
  return folder;
}

// Until the main menu first waits for the player: the splash's 3 s, the menu's fade-in and its
// 3 s intro, run headless as fast as the machine goes, plus the process's own start and its level
// loads. The menu music starts once the menu asks.
void BM_StartUpToMainMenu(benchmark::State& state) {
  BenchCache();
  const std::filesystem::path data = TempData("start");
  const std::filesystem::path script = data / "to-menu.txt";
  std::ofstream(script) << "wait 380\nquit\n";
  const std::vector<std::string> arguments{"play", "--level", kDemo, "--script", script.string(), "--data-dir",
                                           data.string()};
  std::string output;
  for (auto _ : state) {
    if (!RunBrask(arguments, output) || output.find("Music: playlist 'Menu' plays") == std::string::npos) {
      state.SkipWithError("brask did not reach the main menu (build the release preset's brask target)");
      break;
    }
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The process from its start through the first frame of the demo (and its exit right after).
void BM_StartUpToFirstFrame(benchmark::State& state) {
  BenchCache();
  const std::filesystem::path data = TempData("first-frame");
  std::string output;
  for (auto _ : state) {
    if (!RunBrask({"play", "--level", kDemo, "--frames", "1", "--data-dir", data.string()}, output)) {
      state.SkipWithError("brask failed on its first frame");
      break;
    }
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The wall time of a process that opens the demo, steps one frame and exits: the start-up and exit
// a replay's rate leaves out. The fastest of three.
double StartAndExitSeconds() {
  static const double seconds = [] {
    BenchCache();
    const std::filesystem::path data = TempData("start-and-exit");
    double best = 1e9;
    std::string output;
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      RunBrask({"play", "--level", kDemo, "--frames", "1", "--data-dir", data.string()}, output);
      best = std::min(best, Seconds(start));
    }
    std::filesystem::remove_all(data);
    return best;
  }();
  return seconds;
}

// Plays `script` headless, with `extra` arguments, each time on a fresh data folder. The time is
// the run's wall time less the start-up and exit (StartAndExitSeconds), so frames_per_s is the
// rate of the frames themselves; process_ms is the whole run, peak_MB its peak memory.
void ReplayWalkthrough(benchmark::State& state, const std::filesystem::path& script,
                       std::vector<std::string> extra = {}) {
  const double startAndExit = StartAndExitSeconds();
  const std::filesystem::path data = TempData(script.stem().string());
  const std::filesystem::path out = TempData(script.stem().string() + "-out");
  std::vector<std::string> arguments{"play", "--level", kDemo, "--script", script.string(), "--data-dir", data.string()};
  for (std::string& e : extra) {
    if (e.rfind("OUT/", 0) == 0) e = (out / e.substr(4)).string();
  }
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::string output;
  if (!RunBrask(arguments, output)) {  // warms the bake cache
    state.SkipWithError("brask failed on the walkthrough");
    return;
  }
  long frames = 0;
  double peakMb = 0.0, process = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBrask(arguments, output, &peakMb);
    const double seconds = Seconds(start);
    if (!ran) {
      state.SkipWithError("brask failed on the walkthrough");
      break;
    }
    process += seconds;
    state.SetIterationTime(std::max(seconds - startAndExit, 1e-6));
    frames += RanFrames(output);
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["process_ms"] =
      benchmark::Counter(process * 1000.0, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = peakMb;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(out);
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
        ->UseManualTime();
  }
  return true;
}();

const std::filesystem::path kWinning = kDemo + "/walkthroughs/complete-the-game.txt";

// The winning walkthrough to its last frame, written as a small offscreen screenshot: against the
// plain replay it shows what drawing costs.
void BM_ScreenshotWalkthrough(benchmark::State& state) {
  std::string output;
  const std::filesystem::path data = TempData("frames");
  if (!RunBrask({"play", "--level", kDemo, "--script", kWinning.string(), "--data-dir", data.string()}, output)) {
    state.SkipWithError("brask failed on the walkthrough");
    return;
  }
  std::filesystem::remove_all(data);
  ReplayWalkthrough(state, kWinning,
                    {"--frames", std::to_string(RanFrames(output)), "--size", "320x180", "--screenshot", "OUT/shot.png"});
}
BENCHMARK(BM_ScreenshotWalkthrough)->Unit(benchmark::kMillisecond)->UseManualTime();

// The winning walkthrough with its sound written: against the plain replay it shows what the
// capture costs in time and memory.
void BM_AudioOutWalkthrough(benchmark::State& state) {
  ReplayWalkthrough(state, kWinning, {"--audio-out", "OUT/sound.wav"});
}
BENCHMARK(BM_AudioOutWalkthrough)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
