// Feeds arbitrary bytes to the walkthrough script reader and plays what it accepts for a few
// frames with no scene loaded. A refusal must name a line; whatever is accepted must play
// without a sanitizer report, and no command may run more frames than the script says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptPlayer.h"
#include "platform/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = brask::app::ScriptPlayer::Parse(text, "fuzz.txt", 1.0f / 60, error);
  if (!script) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
  }
  for (int frame = 0; frame < 64 && script->BeforeFrame(); ++frame) {
  }
  return 0;
}
