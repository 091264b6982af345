#pragma once
// Command-line front end of the brask executable.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brask::app {

// The application's own name: its folder under the user's data folder.
inline constexpr const char* kApplicationName = "brask";

// A PNG of the frame drawn after step `frame`.
struct FrameShot {
  long frame = 0;
  std::string file;
};

struct PlayOptions {
  std::string level;
  std::optional<long> frames;  // none: until the application quits
  std::optional<unsigned long long> seed;
  std::string script;
  std::string dataDir;  // empty: the user's data folder for kApplicationName
  std::string ads;     // an advertising fill (AdFill name); empty: the level's ads.json
  std::string review;  // a store review preset; empty: the level's review.json
  bool window = false;      // play in a desktop window
  int width = 1280;         // of the window or the screenshot
  int height = 720;
  bool fullscreen = false;
  std::string screenshot;   // a PNG of the last frame (needs --frames); offscreen without --window
  std::vector<FrameShot> shots;  // PNGs of chosen frames, as the run passes them
  std::string audioOut;     // a WAV file of what would be heard, frame-locked to the fixed step
  bool debugLog = false;    // the log shows debug lines too
};

// Parses `play` arguments; on failure fills `error` and answers nothing.
std::optional<PlayOptions> ParsePlay(const std::vector<std::string>& args, std::string& error);
int Play(const PlayOptions& options, std::FILE* out, std::FILE* err);
// Makes a failed allocation end the process with a message on stderr and status 1, never an abort.
void InstallOutOfMemoryHandler();
int Main(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace brask::app
