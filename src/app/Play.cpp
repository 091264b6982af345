#include <filesystem>

#include <fmt/format.h>

#include "app/PlayCommand.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/UserDataFolder.h"

namespace brask::app {

int Play(const PlayOptions& options, std::FILE* out, std::FILE* err) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(options.level)) {
    std::fprintf(err, "brask play: level folder '%s' does not exist\n", options.level.c_str());
    return 1;
  }
  if (options.seed) Engine::Random::InitState(*options.seed);
  const fs::path dataDir = options.dataDir.empty() ? Engine::UserDataFolder::Default() : fs::path(options.dataDir);
  if (dataDir.empty()) {
    std::fprintf(err, "brask play: no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir\n");
    return 1;
  }
  // Declared before the runtime so that preferences outlive every object that may write them.
  Engine::PreferenceStore prefs(dataDir);
  Engine::PlayerPrefs::Scope prefsScope(prefs);
  Engine::Runtime runtime;
  const long frames = options.frames.value_or(600);
  runtime.RunFrames(static_cast<int>(frames));
  std::fprintf(out, "ran %ld frames\n", frames);
  return 0;
}

}  // namespace brask::app
