#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include <fmt/format.h>

#include "app/PlayCommand.h"
#include "app/ScriptPlayer.h"
#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/device/RuntimePlatform.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/RuntimeContext.h"
#include "platform/core/Time.h"
#include "platform/StandardSystems.h"
#include "platform/audio/output/AudioDevice.h"
#include "platform/audio/output/AudioOutput.h"
#include "platform/ads/AdMediation.h"
#include "platform/di/InjectionSystem.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/assets/Resources.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/UserDataFolder.h"
#include "platform/render/gl/FrameCapture.h"
#include "platform/review/StoreReview.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/Window.h"
#include "platform/window/WindowScreen.h"

namespace brask::app {
namespace {

[[noreturn]] void OutOfMemory() {
  // Nothing may be allocated here. Preferences are committed at every write, so nothing saved is lost.
  static const char message[] =
      "brask play: out of memory: the level asks for more memory than this machine has; the run ends\n";
  std::fflush(stdout);
  std::fwrite(message, 1, sizeof message - 1, stderr);
  std::fflush(stderr);
  std::_Exit(1);
}
// A failure after the run has begun: what the run logged so far comes first.
int Fail(std::FILE* out, std::FILE* err, const std::string& message) {
  std::fflush(out);
  std::fprintf(err, "brask play: %s\n", message.c_str());
  return 1;
}
}  // namespace

void InstallOutOfMemoryHandler() { std::set_new_handler(&OutOfMemory); }

int Play(const PlayOptions& options, std::FILE* out, std::FILE* err) {
  namespace fs = std::filesystem;
  std::error_code code;
  const fs::file_status levelStatus = fs::status(options.level, code);
  if (!fs::exists(levelStatus)) {
    std::fprintf(err, "brask play: level folder '%s' does not exist\n", options.level.c_str());
    return 1;
  }
  if (!fs::is_directory(levelStatus)) {
    std::fprintf(err, "brask play: '%s' is not a folder: --level wants the level's folder, which holds level.json\n",
                 options.level.c_str());
    return 1;
  }
  // A failed allocation deep in a system (the physics step, say) may be caught by no one, or by a
  // guard that would go on with the next frame: it ends the run here, with its reason.
  InstallOutOfMemoryHandler();
  std::optional<ScriptPlayer> script;
  if (!options.script.empty()) {
    std::string error;
    script = ScriptPlayer::Load(options.script, Engine::RuntimeOptions{}.frameDelta, error);
    if (!script) {
      std::fprintf(err, "brask play: %s\n", error.c_str());
      return 2;
    }
  }
  const fs::path dataDir = options.dataDir.empty() ? Engine::UserDataFolder::Default(kApplicationName) : fs::path(options.dataDir);
  if (dataDir.empty()) {
    std::fprintf(err, "brask play: no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir\n");
    return 1;
  }

  // What the game writes on the developer log is what a headless run shows, stamped with its time.
  // Each stream is flushed before the other is written, so lines keep their order and stay whole
  // when both streams go to one file or pipe.
  long frame = 0;
  Engine::Debug::Sink previousSink = Engine::Debug::SetSink([&](Engine::LogLevel level, std::string_view text) {
    if (level == Engine::LogLevel::Debug && !Engine::Debug::DebugLinesShown()) return;
    std::FILE* to = level == Engine::LogLevel::Info || level == Engine::LogLevel::Debug ? out : err;
    const char* tag = level == Engine::LogLevel::Error ? " error:" : level == Engine::LogLevel::Warning ? " warning:"
                    : level == Engine::LogLevel::Debug ? " debug:" : "";
    std::fflush(to == out ? err : out);
    std::fprintf(to, "[%6.2f s]%s %.*s\n", Engine::Time::UnscaledTime(), tag, static_cast<int>(text.size()), text.data());
    if (to == err) std::fflush(err);
  });
  struct RestoreSink {
    Engine::Debug::Sink sink;
    bool debugShown;
    ~RestoreSink() {
      Engine::Debug::SetSink(std::move(sink));
      Engine::Debug::ShowDebugLines(debugShown);
    }
  } restoreSink{std::move(previousSink), Engine::Debug::DebugLinesShown()};
  Engine::Debug::ShowDebugLines(options.debugLog);

  // Declared before the runtime so that preferences outlive every object that may write them.
  Engine::PreferenceStore prefs(dataDir);
  Engine::PlayerPrefs::Scope prefsScope(prefs);
  Engine::AnalyticsSink analytics(dataDir / "analytics.jsonl");
  Engine::Analytics::Scope analyticsScope(analytics);
  // Filled once the level is open; declared here so texts that listen to it die first.
  Engine::LocalizationTables localization;
  Engine::Localization::Scope localizationScope(localization);
  // The simulated advertising and store review outlive the runtime too; the level's own files
  // configure them when it opens, and the command line has the last word.
  Engine::AdMediation ads;
  Engine::AdMediation::Scope adsScope(ads);
  Engine::StoreReview review;
  Engine::StoreReview::Scope reviewScope(review);
  double seconds = 0.0;
  Engine::Runtime runtime;
  // Every run draws from a seeded generator: the one asked for, else the default.
  Engine::Random::InitState(options.seed.value_or(Engine::RandomGenerator::DefaultSeed));
  Engine::InjectionSystem injection(runtime);
  Engine::StandardSystems systems(runtime);
  // Navigation meshes are baked once per level and geometry, in the user's cache folder.
  if (const fs::path cache = Engine::UserDataFolder::DefaultCache(kApplicationName); !cache.empty()) {
    const fs::path level = fs::weakly_canonical(options.level, code);
    systems.navigation.SetBakeCache(cache / "navmesh" /
                                    fmt::format("{:016x}", std::hash<std::string>{}(level.string())));
  }
  // What would be heard: captured for --audio-out, and played on the audio device in a window
  // (both at once when both are asked for: the capture mixes on a mixer of its own).
  std::optional<Engine::AudioOutput> audioOutput;
  if (options.window || !options.audioOut.empty()) {
    audioOutput.emplace(runtime, options.level);
    // Written as it is mixed; a run that fails leaves no file behind.
    std::string error;
    if (!options.audioOut.empty() && !audioOutput->CaptureTo(options.audioOut, error)) {
      return Fail(out, err, error);
    }
  }
  std::unique_ptr<Engine::AudioDevice> audioDevice;
  try {
    Engine::LevelLoader level = Engine::LevelLoader::Open(options.level);
    Engine::Resources::Scope resources(level.Assets());
    injection.SetLevel(level);
    localization.LoadFolders(level.Context().Folders());
    if (audioOutput) audioOutput->SetFolders(level.Context().Folders());
    if (!options.ads.empty()) ads.SetFill(*Engine::AdFillFromName(options.ads));
    if (!options.review.empty()) review.Configure(*Engine::StoreReviewPreset(options.review));
    if (level.Manifest().Scenes().empty()) {
      return Fail(out, err, fmt::format("level '{}' lists no scenes", options.level));
    }
    std::unique_ptr<Engine::WindowScreen> screen;
    if (options.window || !options.screenshot.empty() || !options.shots.empty()) {
      std::string error;
      Engine::WindowOptions w;
      w.title = level.Manifest().Name().empty() ? "brask" : level.Manifest().Name();
      w.width = options.width;
      w.height = options.height;
      w.fullscreen = options.fullscreen;
      w.offscreen = !options.window;
      screen = Engine::WindowScreen::Open(w, level.Context().Folders(), error);
      if (!screen) {
        return Fail(out, err,
                    error + (options.window ? " (is a display available? --screenshot renders without one)" : ""));
      }
      Engine::Window& window = screen->GetWindow();
      Engine::Debug::Log(fmt::format("Window {}x{}{}: {}", window.Width(), window.Height(),
                                     window.Offscreen() ? " offscreen" : "", window.GlDescription()));
      // On a touch platform the mouse plays the finger.
      const Engine::RuntimePlatform platform = Engine::Application::Platform();
      screen->Input().SetMouseAsTouch(platform == Engine::RuntimePlatform::Android ||
                                      platform == Engine::RuntimePlatform::IPhonePlayer);
    }
    if (options.window) {
      std::string error;
      audioDevice = Engine::AudioDevice::Open(audioOutput->Mixer(), error);
      if (!audioDevice) Engine::Debug::LogWarning(error + "; the game goes on silent");
    }
    runtime.LoadScene(0);
    // Reads back what was last drawn and writes it as a PNG.
    auto writeFrame = [&](const std::string& file, std::string& error) {
      Engine::Window& window = screen->GetWindow();
      window.BindFramebuffer();
      const Engine::FrameCapture shot = Engine::FrameCapture::Read(window.Width(), window.Height());
      if (!shot.WritePng(file, error)) return false;
      Engine::Debug::Log(fmt::format("Screenshot of frame {}: {}", frame, file));
      return true;
    };
    std::string shotError;
    size_t shotsTaken = 0;
    // One logic step at the fixed delta; false once the run is over. Without --frames a run with
    // a script ends with the script.
    auto stepGame = [&]() {
      if (runtime.QuitRequested() || (options.frames && frame >= *options.frames)) return false;
      if (script && !script->BeforeFrame()) return false;
      runtime.Step();
      ++frame;
      // A drawing changes no game state, so a frame drawn for its picture alone leaves the run as it was.
      for (const FrameShot& shot : options.shots) {
        if (shot.frame != frame) continue;
        screen->Draw(systems.input);
        if (!writeFrame(shot.file, shotError)) return false;
        ++shotsTaken;
      }
      return !(script && script->Finished() && !options.frames);
    };
    Engine::FrameLoop::Callbacks loop;
    loop.step = stepGame;
    Engine::FrameLoop::Pace pace = Engine::FrameLoop::Pace::Headless;
    if (screen) {
      loop.poll = [&] { return screen->PollEvents(systems.input); };
      loop.draw = [&] { screen->Draw(systems.input); };
      loop.present = [&] { screen->Present(); };
      // A screenshot run steps at the fixed delta, so frame N is the same picture on every machine;
      // offscreen only the frames written are drawn.
      if (options.screenshot.empty() && options.shots.empty()) pace = Engine::FrameLoop::Pace::Display;
      else pace = options.window ? Engine::FrameLoop::Pace::EveryStep : Engine::FrameLoop::Pace::LastFrame;
    }
    Engine::FrameLoop::Run(pace, loop, runtime.Options().frameDelta, screen && screen->GetWindow().Vsynced());
    if (!shotError.empty()) return Fail(out, err, shotError);
    if (shotsTaken < options.shots.size()) {
      for (const FrameShot& shot : options.shots)
        if (shot.frame > frame)
          return Fail(out, err, fmt::format("the run ended after frame {}, before frame {} of --screenshot-at {}:{}",
                                            frame, shot.frame, shot.frame, shot.file));
    }
    if (screen && !options.screenshot.empty()) {
      std::string error;
      if (!writeFrame(options.screenshot, error)) return Fail(out, err, error);
    }
    if (!options.audioOut.empty()) {
      std::string error;
      if (!audioOutput->FinishCapture(error)) {
        return Fail(out, err, error);
      }
      Engine::Debug::Log(fmt::format("Sound of {} frames: {}", frame, options.audioOut));
    }
    seconds = Engine::Time::UnscaledTime();
    audioDevice.reset();
    runtime.Shutdown();
  } catch (const Engine::LevelDataError& e) {
    return Fail(out, err, e.what());
  } catch (const std::bad_alloc&) {
    // Level data that asks for more memory than there is ends the run with a message, never an abort.
    // Written without allocating.
    std::fflush(out);
    std::fprintf(err, "brask play: out of memory after %ld frames: the level asks for more than this machine has\n",
                 frame);
    return 1;
  }
  std::fprintf(out, "ran %ld frames (%.2f s)%s\n", frame, seconds, runtime.QuitRequested() ? ", the application quit" : "");
  return 0;
}

}  // namespace brask::app
