#include <filesystem>

#include <fmt/format.h>

#include "app/PlayCommand.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace brask::app {

int Play(const PlayOptions& options, std::FILE* out, std::FILE* err) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(options.level)) {
    std::fprintf(err, "brask play: level folder '%s' does not exist\n", options.level.c_str());
    return 1;
  }
  if (options.seed) Engine::Random::InitState(*options.seed);
  Engine::Runtime runtime;
  const long frames = options.frames.value_or(600);
  runtime.RunFrames(static_cast<int>(frames));
  std::fprintf(out, "ran %ld frames\n", frames);
  return 0;
}

}  // namespace brask::app
